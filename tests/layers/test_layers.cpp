// The source folders are layers: a file includes only the folders that the README's Layout
// table lets its own folder use, and a folder defines only the methods of its own classes.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using Files = QMap<QString, QString>;
// Each folder of src/ and the folders it may use.
using Layers = QMap<QString, QSet<QString>>;
Q_DECLARE_METATYPE(Layers)

namespace {

// The Layout table's rows of src/ folders: "| `src/plan/` | what it holds | may use |". The last
// cell names the folders a row may use in backquotes; "the layers above" are the folders of the
// rows above that are not adapters (rows that may use Qt Gui or Qt Widgets), less those named
// after "but" up to a comma; "all" is every folder.
Layers layersOf(const QString& readme)
{
    static const QRegularExpression row(QStringLiteral("^\\| `src/(\\w+)/` \\|.*\\| ([^|]*) \\|$"),
                                        QRegularExpression::MultilineOption);
    static const QRegularExpression quoted(QStringLiteral("`(\\w+)`"));
    static const QRegularExpression word(QStringLiteral("\\w+"));
    QStringList folders;
    QStringList mayUse;
    for (const auto& match : row.globalMatch(readme)) {
        folders << match.captured(1);
        mayUse << match.captured(2);
    }
    Layers layers;
    QStringList core;
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString& cell = mayUse[i];
        QSet<QString> allowed;
        if (cell == u"all")
            allowed = QSet<QString>(folders.cbegin(), folders.cend());
        if (cell.contains(u"the layers above"))
            allowed = QSet<QString>(core.cbegin(), core.cend());
        for (const auto& name : quoted.globalMatch(cell))
            allowed << name.captured(1);
        if (const qsizetype but = cell.indexOf(u" but "); but >= 0) {
            for (const auto& name : word.globalMatch(cell.mid(but).section(u',', 0, 0)))
                allowed.remove(name.captured(0));
        }
        allowed.remove(folders[i]);
        layers.insert(folders[i], allowed);
        if (!cell.contains(u"Qt Gui") && !cell.contains(u"Qt Widgets"))
            core << folders[i];
    }
    return layers;
}

QString folderOf(const QString& path)
{
    return path.section(u'/', 0, 0);
}

// Every fault of files, which maps a path below src/ ("widgets/Widget.h") to its text.
QStringList layerFaults(const QMap<QString, QString>& files, const Layers& layers)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression classDefinition(QStringLiteral("^\\s*(?:class|struct)\\s+(\\w+)[^;]*$"),
                                                    QRegularExpression::MultilineOption);
    static const QRegularExpression qualifiedName(QStringLiteral("(\\w+)::~?\\w+\\s*$"));

    QStringList faults;
    QHash<QString, QString> classFolder;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString folder = folderOf(it.key());
        if (!layers.contains(folder))
            faults << QStringLiteral("%1: the folder %2 has no place in the layers").arg(it.key(), folder);
        for (const auto& match : include.globalMatch(it.value())) {
            const QString target = folderOf(match.captured(1));
            if (match.captured(1).contains(u'/') && target != folder &&
                !layers.value(folder).contains(target))
                faults << QStringLiteral("%1 includes %2, a layer its own may not use")
                              .arg(it.key(), match.captured(1));
        }
        if (it.key().endsWith(QLatin1String(".h"))) {
            for (const auto& match : classDefinition.globalMatch(it.value()))
                classFolder.insert(match.captured(1), folder);
        }
    }
    // Definitions of methods start at the beginning of a line: "void Navigation::showPage()".
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (!it.key().endsWith(QLatin1String(".cpp")))
            continue;
        const QString folder = folderOf(it.key());
        for (const QString& line : it.value().split(u'\n')) {
            if (line.isEmpty() || line[0].isSpace() || line.startsWith(u'#') || line.startsWith(u'/'))
                continue;
            const auto match = qualifiedName.match(line.section(u'(', 0, 0));
            const QString owner = classFolder.value(match.captured(1));
            if (match.hasMatch() && !owner.isEmpty() && owner != folder)
                faults << QStringLiteral("%1 defines a method of %2, a class of %3")
                              .arg(it.key(), match.captured(1), owner);
        }
    }
    return faults;
}

// A Layout table as the README writes one.
const QString kTable =
    QStringLiteral("| folder | what it holds | may use |\n"
                   "|---|---|---|\n"
                   "| `src/widgets/` | the toolkit | Qt Core only |\n"
                   "| `src/print/` | drawing | `widgets`, Qt Gui |\n"
                   "| `src/content/` | the questionnaire | `widgets` |\n"
                   "| `src/scoring/` | scoring | `widgets`, `content` |\n"
                   "| `src/plan/` | the plan | the layers above |\n"
                   "| `src/splash/` | the splash window | `widgets`, `content` |\n"
                   "| `src/window/` | the window | the layers above |\n"
                   "| `src/cli/` | the command line | the layers above but the window, and `print` |\n"
                   "| `src/app/` | the program | all |\n"
                   "| `tests/` | tests | |\n");

} // namespace

class TestLayers : public QObject {
    Q_OBJECT

private slots:
    void readsTheMapFromTheTable()
    {
        const Layers expected{
            {"widgets", {}},
            {"print", {"widgets"}},
            {"content", {"widgets"}},
            {"scoring", {"widgets", "content"}},
            {"plan", {"widgets", "content", "scoring"}},
            {"splash", {"widgets", "content"}},
            {"window", {"widgets", "content", "scoring", "plan", "splash"}},
            {"cli", {"widgets", "content", "scoring", "plan", "splash", "print"}},
            {"app", {"widgets", "print", "content", "scoring", "plan", "splash", "window", "cli"}},
        };
        QCOMPARE(layersOf(kTable), expected);
    }

    void findsFaults_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QStringList>("faults");
        const QString widgetHeader = "#pragma once\nclass Widget {\n};\n";
        QTest::newRow("a layer includes one it may use")
            << Files{{"widgets/Widget.h", widgetHeader},
                     {"content/Questionnaire.h", "#include \"widgets/Widget.h\"\n#include <span>\n"}}
            << QStringList{};
        QTest::newRow("the toolkit includes the content")
            << Files{{"widgets/Widget.h", "#include \"content/Questionnaire.h\"\n"},
                     {"content/Questionnaire.h", ""}}
            << QStringList{"widgets/Widget.h includes content/Questionnaire.h, a layer its own may not use"};
        QTest::newRow("a subsystem includes the window")
            << Files{{"scoring/AnswerScoring.cpp", "  #  include \"window/frmSteamOp.h\"\n"}}
            << QStringList{
                   "scoring/AnswerScoring.cpp includes window/frmSteamOp.h, a layer its own may not use"};
        QTest::newRow("the splash window includes the plan, a layer above it")
            << Files{{"splash/frmSplash.cpp", "#include \"plan/Scorecard.h\"\n"}}
            << QStringList{"splash/frmSplash.cpp includes plan/Scorecard.h, a layer its own may not use"};
        QTest::newRow("the core includes an adapter")
            << Files{{"plan/PlanSheets.cpp", "#include \"print/PainterPrinter.h\"\n"}}
            << QStringList{
                   "plan/PlanSheets.cpp includes print/PainterPrinter.h, a layer its own may not use"};
        QTest::newRow("the command line includes the window")
            << Files{{"cli/PdfCommand.cpp",
                      "#include \"print/PainterPrinter.h\"\n#include \"window/frmSteamOp.h\"\n"}}
            << QStringList{"cli/PdfCommand.cpp includes window/frmSteamOp.h, a layer its own may not use"};
        QTest::newRow("a folder without a place")
            << Files{{"helpers/Util.h", ""}}
            << QStringList{"helpers/Util.h: the folder helpers has no place in the layers"};
        QTest::newRow("the window defines a scoring method")
            << Files{{"scoring/AnswerScoring.h", "class AnswerScoring {\n    void rollUp();\n};\n"},
                     {"window/frmSteamOp.cpp", "void AnswerScoring::rollUp()\n{\n}\n"}}
            << QStringList{"window/frmSteamOp.cpp defines a method of AnswerScoring, a class of scoring"};
        QTest::newRow("a folder defines its own methods and calls others")
            << Files{{"widgets/Widget.h", widgetHeader},
                     {"scoring/AnswerScoring.h", "class AnswerScoring;\nstruct Points {\n};\n"},
                     {"scoring/AnswerScoring.cpp",
                      "Points AnswerScoring::award(const Widget& w)\n{\n    Widget::kind(w);\n}\n"}}
            << QStringList{};
    }

    void findsFaults()
    {
        QFETCH(QStringList, faults);
        QFETCH(Files, files);
        QCOMPARE(layerFaults(files, layersOf(kTable)), faults);
    }

    void sourcesKeepTheirLayers()
    {
        QFile readme(QStringLiteral(BREVANT_SOURCE_DIR "/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const Layers layers = layersOf(QString::fromUtf8(readme.readAll()));
        QVERIFY(layers.size() > 10);
        const QString root = QStringLiteral(BREVANT_SOURCE_DIR "/src");
        QMap<QString, QString> files;
        QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            files.insert(file.fileName().mid(root.size() + 1), QString::fromUtf8(file.readAll()));
        }
        QVERIFY(files.size() > 40);
        const QStringList faults = layerFaults(files, layers);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_APPLESS_MAIN(TestLayers)
#include "test_layers.moc"
