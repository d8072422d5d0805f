// What cmake --install puts in place for a desktop: the programs, the menu entry, the icon in
// the hicolor theme, the AppStream description and the manual page of brevant-cli, checked with
// the validators a distribution uses.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Outcome of one child process: its exit code, or -1 when it did not end normally, and everything
// it wrote to both output streams together.
struct Run {
    int exitCode = -1;
    QByteArray out;
};

// Waits at most 60 seconds and kills a process still running past that; every check here treats
// any exit code but 0 as failure.
Run run(const QString& program, const QStringList& args)
{
    QProcess process;
    // Merged channels put a validator's warnings and errors into one buffer, which the failing
    // check prints as its message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForFinished(60000))
        process.kill();
    // The exit code counts only after a normal exit, so a crashed or killed validator reports -1
    // and never passes.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll()};
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A manual page's source as the reader sees its words: no font changes, plain hyphens.
QString manText(QString roff)
{
    static const QRegularExpression fontChange(QStringLiteral(R"(\\f[BIRP])"));
    // For example \fB\-\-format\fR loses both font escapes and its escaped hyphens, and reads
    // --format, as help prints it.
    return roff.remove(fontChange).replace(QStringLiteral("\\-"), QStringLiteral("-"));
}

// The commands and options that help names and the manual page does not. Options are words
// that start with "-"; commands are the words that follow the program's name ("score").
QStringList undocumented(const QString& help, const QString& man)
{
    // The look-behind keeps a hyphen inside a word from starting an option, so the -cli of the
    // tool's name and csv|json yield nothing.
    static const QRegularExpression option(QStringLiteral(R"((?<![\w-])(--?[A-Za-z][\w-]*))"));
    static const QRegularExpression command(QStringLiteral(R"(\bbrevant-cli\s+([a-z][\w-]*))"));
    QStringList missing;
    for (const auto& match : option.globalMatch(help)) {
        // Each option is looked for as a whole word: --form is not documented by --format, because
        // the look-ahead rejects the letter that follows.
        const QRegularExpression inMan(
            QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(match.captured(1))));
        if (!man.contains(inMan) && !missing.contains(match.captured(1)))
            missing << match.captured(1);
    }
    for (const auto& match : command.globalMatch(help)) {
        // A command counts as documented only when the manual holds the tool's name, one space and
        // the command, as a synopsis line does.
        const QString synopsis = QStringLiteral("brevant-cli ") + match.captured(1);
        if (!man.contains(synopsis) && !missing.contains(match.captured(1)))
            missing << match.captured(1);
    }
    // Options come first, in the order help shows them, then commands; the test of this function
    // expects that order.
    return missing;
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT

    QTemporaryDir m_prefix;
    QString m_id = QStringLiteral(BREVANT_DESKTOP_ID);

    QString installed(const QString& path) const { return QDir(m_prefix.path()).filePath(path); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid());
        // Installs the build directory into the temporary prefix only; if this fails, QtTest skips
        // every later test and the install output becomes the message.
        const Run install =
            run(QStringLiteral(CMAKE_COMMAND), {"--install", BREVANT_BUILD_DIR, "--prefix", m_prefix.path()});
        QVERIFY2(install.exitCode == 0, install.out.constData());
    }

    void putsEachFileWhereTheDesktopLooks()
    {
        QStringList files = {"bin/brevant",
                             "bin/brevant-cli",
                             "share/applications/" + m_id + ".desktop",
                             "share/metainfo/" + m_id + ".metainfo.xml",
                             "share/icons/hicolor/scalable/apps/" + m_id + ".svg",
                             "share/man/man1/brevant.1",
                             "share/man/man1/brevant-cli.1"};
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            files << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(m_id);
        for (const QString& file : files)
            QVERIFY2(QFileInfo(installed(file)).isFile(), qPrintable(file));
        // Three of the sizes are also decoded as images, to confirm that their pixels match the
        // folder name.
        for (int size : {16, 48, 256}) {
            const QImage icon(
                installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(m_id)));
            QCOMPARE(icon.size(), QSize(size, size));
        }
        const Run version = run(installed("bin/brevant-cli"), {"--version"});
        // Exactly the name, a space, the build's version and one newline; any merged stderr output
        // would break the comparison.
        QCOMPARE(version.out, QByteArray("brevant-cli " BREVANT_VERSION "\n"));
    }

    void theMenuEntryIsValidAndStartsTheProgramWithAFile()
    {
        const QString entry = installed("share/applications/" + m_id + ".desktop");
        const Run validate = run(QStringLiteral("desktop-file-validate"), {entry});
        // Both exit code 0 and empty output are required, so warnings that leave the exit code at
        // 0 still fail.
        QVERIFY2(validate.exitCode == 0 && validate.out.isEmpty(), validate.out.constData());
        const QStringList lines = readText(entry).split(u'\n');
        QVERIFY(lines.contains(QStringLiteral("Exec=brevant %f")));
        QVERIFY(lines.contains(QStringLiteral("Icon=") + m_id));
    }

    void theAppStreamDescriptionIsValid()
    {
        const QString metainfo = installed("share/metainfo/" + m_id + ".metainfo.xml");
        // --no-net keeps the result independent of network access.
        const Run validate = run(QStringLiteral("appstreamcli"), {"validate", "--no-net", metainfo});
        QVERIFY2(validate.exitCode == 0, validate.out.constData());
        const QString text = readText(metainfo);
        QVERIFY(text.contains(QStringLiteral("<release version=\"" BREVANT_VERSION "\"")));
        QVERIFY(text.contains(
            QStringLiteral("<launchable type=\"desktop-id\">%1.desktop</launchable>").arg(m_id)));
    }

    void findsWhatTheManualPageLeavesOut()
    {
        // After manText the manual reads .B brevant-cli score and .BR --format " csv"; the first
        // help names only score and --format, so nothing is missing, while the second adds
        // --pages, --form, -q and the command pdf.
        const QString man = manText(QStringLiteral(".B brevant\\-cli score\n.BR \\-\\-format \" csv\"\n"));
        QCOMPARE(undocumented(QStringLiteral("Usage: brevant-cli score --format csv|json"), man),
                 QStringList{});
        QCOMPARE(
            undocumented(QStringLiteral("Usage: brevant-cli pdf --pages N\n  --format, --form, -q"), man),
            (QStringList{"--pages", "--form", "-q", "pdf"}));
    }

    // Whoever gives brevant-cli a command or an option documents it in its manual page too.
    void theManualPageNamesEveryCommandAndOptionOfHelp()
    {
        // Runs the built CLI named by BREVANT_CLI, not the installed copy; its help is compared
        // with the installed page.
        const Run help = run(QStringLiteral(BREVANT_CLI), {"--help"});
        QCOMPARE(help.exitCode, 0);
        const QString man = manText(readText(installed("share/man/man1/brevant-cli.1")));
        QVERIFY(man.contains(QStringLiteral(".TH BREVANT-CLI 1")));
        const QStringList missing = undocumented(QString::fromUtf8(help.out), man);
        QVERIFY2(missing.isEmpty(), qPrintable("not in brevant-cli.1: " + missing.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
