// The desktop program's command line, and the version both programs report. --help and
// --version answer without a display.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QtEndian>

#include <optional>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs program as from a console with no display at all.
Run runWithoutDisplay(const QString& program, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForFinished(30000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

#ifdef Q_OS_WIN
// A value of a program's version resource, in US English.
QString versionValue(const QString& program, const QString& name)
{
    const std::wstring file = QDir::toNativeSeparators(program).toStdWString();
    DWORD unused = 0;
    QByteArray data(int(GetFileVersionInfoSizeW(file.c_str(), &unused)), 0);
    if (data.isEmpty() || !GetFileVersionInfoW(file.c_str(), 0, DWORD(data.size()), data.data()))
        return {};
    const std::wstring key = L"\\StringFileInfo\\040904B0\\" + name.toStdWString();
    void* text = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), key.c_str(), &text, &length) || length == 0)
        return {};
    return QString::fromWCharArray(static_cast<const wchar_t*>(text), int(length) - 1);
}

// What a program started without redirection from a console of this test's own shows there;
// nothing when such a console cannot be read back (under Wine with no display).
std::optional<QString> shownInAConsole(const QString& program, const QString& arguments)
{
    FreeConsole();
    if (!AllocConsole())
        return {};
    const HANDLE screen = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    std::wstring command =
        L"\"" + QDir::toNativeSeparators(program).toStdWString() + L"\" " + arguments.toStdWString();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::optional<QString> shown;
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
        WaitForSingleObject(process.hProcess, 30000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        std::wstring text(80 * 25, L' ');
        DWORD read = 0;
        if (ReadConsoleOutputCharacterW(screen, text.data(), DWORD(text.size()), COORD{0, 0}, &read))
            shown = QString::fromStdWString(text.substr(0, read)).simplified();
    }
    CloseHandle(screen);
    FreeConsole();
    return shown;
}
#endif

} // namespace

class TestApp : public QObject {
    Q_OBJECT

private slots:
    void bothProgramsReportTheBuildsVersion_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("brevant --version")
            << BREVANT_APP << "--version" << QByteArray("brevant " BREVANT_VERSION "\n");
        QTest::newRow("brevant -v") << BREVANT_APP << "-v" << QByteArray("brevant " BREVANT_VERSION "\n");
        QTest::newRow("brevant-cli --version")
            << BREVANT_CLI << "--version" << QByteArray("brevant-cli " BREVANT_VERSION "\n");
    }

    void bothProgramsReportTheBuildsVersion()
    {
        QFETCH(QString, program);
        QFETCH(QString, option);
        QFETCH(QByteArray, expected);
        QCOMPARE(QByteArray(BREVANT_VERSION), QByteArray("2.0.0"));
        const Run run = runWithoutDisplay(program, {option});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out, expected);
        QCOMPARE(run.exitCode, 0);
    }

    void helpNeedsNoDisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("--help") << "--help";
        QTest::newRow("-h") << "-h";
    }

    void helpNeedsNoDisplay()
    {
        QFETCH(QString, option);
        const Run run = runWithoutDisplay(BREVANT_APP, {option});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        QVERIFY(run.out.startsWith("Usage: "));
        QVERIFY(run.out.contains("[options] [FILE]"));
        QVERIFY(run.out.contains("--version"));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("problem");
        QTest::newRow("unknown option") << QStringList{"--fast"} << QByteArray("Unknown option 'fast'.");
        // Read in any script, written in UTF-8.
        QTest::newRow("unknown option in Greek") << QStringList{QStringLiteral("--\u03a9fast")}
                                                 << QByteArray("Unknown option '\xce\xa9"
                                                               "fast'.");
        QTest::newRow("two files") << QStringList{"a.txt", "b.txt"}
                                   << QByteArray("one assessment file at most");
    }

    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, problem);
        const Run run = runWithoutDisplay(BREVANT_APP, args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith("brevant: ") && run.err.contains(problem) && run.err.contains("Usage: "),
                 run.err.constData());
    }

#ifdef Q_OS_WIN
    // The window program is a windowed one (no console window opens with it), the command line
    // tool a console one: the subsystem field of each one's PE header.
    void eachProgramRunsInItsOwnSubsystem_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("subsystem");
        QTest::newRow("brevant.exe: windowed") << BREVANT_APP << int(IMAGE_SUBSYSTEM_WINDOWS_GUI);
        QTest::newRow("brevant-cli.exe: console") << BREVANT_CLI << int(IMAGE_SUBSYSTEM_WINDOWS_CUI);
    }

    void eachProgramRunsInItsOwnSubsystem()
    {
        QFETCH(QString, program);
        QFETCH(int, subsystem);
        QFile file(program);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray image = file.read(4096);
        QVERIFY(image.startsWith("MZ"));
        const auto peHeader = qFromLittleEndian<quint32>(image.constData() + 0x3C);
        QCOMPARE(image.mid(peHeader, 4), QByteArray("PE\0\0", 4));
        // After the signature and the file header (20 bytes), at offset 68 of the optional one.
        QCOMPARE(int(qFromLittleEndian<quint16>(image.constData() + peHeader + 4 + 20 + 68)), subsystem);
    }

    // Explorer, the taskbar and Add/Remove Programs show each program's icon, name, version and
    // description, all from the build.
    void eachProgramCarriesTheBuildsVersionAndTheIcon_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("description");
        QTest::newRow("brevant.exe") << BREVANT_APP << "Steam System Brevant";
        QTest::newRow("brevant-cli.exe") << BREVANT_CLI << "Steam System Brevant command line";
    }

    void eachProgramCarriesTheBuildsVersionAndTheIcon()
    {
        QFETCH(QString, program);
        QFETCH(QString, description);
        QCOMPARE(versionValue(program, "ProductName"), QString("Steam System Brevant"));
        QCOMPARE(versionValue(program, "ProductVersion"), QString(BREVANT_VERSION));
        QCOMPARE(versionValue(program, "FileVersion"), QString(BREVANT_VERSION));
        QCOMPARE(versionValue(program, "FileDescription"), description);
        QCOMPARE(versionValue(program, "OriginalFilename"), QFileInfo(program).fileName());
        const std::wstring file = QDir::toNativeSeparators(program).toStdWString();
        QCOMPARE(ExtractIconExW(file.c_str(), -1, nullptr, nullptr, 0), 1u);
    }

    // What the programs print shows on the console they are started from: the windowed
    // program's --version and --help too, although it has no console of its own (Wine hands it
    // its starter's console by itself; Windows does not), and names in any script, which the
    // console shows from UTF-8 whatever its code page.
    void whatTheProgramsPrintShowsOnTheirConsole_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("brevant --version") << BREVANT_APP << "--version"
                                           << "brevant " BREVANT_VERSION;
        QTest::newRow("brevant --help") << BREVANT_APP << "--help"
                                        << "Usage: ";
        QTest::newRow("brevant-cli, a name in Greek")
            << BREVANT_CLI << QStringLiteral("score \u03a9-plant.txt")
            << QStringLiteral("\u03a9-plant.txt: cannot be opened");
    }

    void whatTheProgramsPrintShowsOnTheirConsole()
    {
        QFETCH(QString, program);
        QFETCH(QString, arguments);
        QFETCH(QString, expected);
        const auto shown = shownInAConsole(program, arguments);
        if (!shown)
            QSKIP("no console that can be read back here (under Wine, run with a display)");
        QVERIFY2(shown->contains(expected), qPrintable(*shown));
    }
#endif
};

QTEST_GUILESS_MAIN(TestApp)
#include "test_app.moc"
