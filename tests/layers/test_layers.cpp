// The source folders are layers: a file includes only its own layer and those below it, and a
// folder defines only the methods of its own classes.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using Files = QMap<QString, QString>;

namespace {

// Lowest first. A folder of src/ that is not here is a fault: a new folder takes its place here.
const QStringList kLayers = {
    "widgets",    // the toolkit: widget records, the tree, events, services
    "content",    // the questionnaire as one table
    "model",      // Section, SubSection, Question, Answer and the registries
    "assistive",  // what a screen reader is told: names, descriptions, headings
    "scoring",    // answer scoring and the summary page
    "navigation", // page navigation, layout and scrolling
    "files",      // the assessment file and its commands
    "recovery",   // recovery copies of unsaved answers
    "report",     // the printed report's sheets
    "plan",       // the improvement plan and the comparison of two assessments
    "engine",     // one assessment, headless: tree, model, scoring, file and scorecard
    "portfolio",  // many sites' assessments compared with each other and over time
    "splash",     // the splash window
    "window",     // frmSteamOp, which owns the tree, the model and the subsystems
    "print",      // drawing on a printer or a PDF with Qt Gui
    "view",       // the Qt view of any window and the Qt dialogs
    "cli",        // the command-line tool
    "app",        // the desktop program
};

QString folderOf(const QString& path)
{
    return path.section(u'/', 0, 0);
}

// Every fault of files, which maps a path below src/ ("widgets/Widget.h") to its text.
QStringList layerFaults(const QMap<QString, QString>& files)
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
        if (!kLayers.contains(folder))
            faults << QStringLiteral("%1: the folder %2 has no place in the layers").arg(it.key(), folder);
        for (const auto& match : include.globalMatch(it.value())) {
            const QString target = folderOf(match.captured(1));
            if (match.captured(1).contains(u'/') && kLayers.indexOf(target) > kLayers.indexOf(folder))
                faults << QStringLiteral("%1 includes %2, a layer above its own")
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

} // namespace

class TestLayers : public QObject {
    Q_OBJECT

private slots:
    void findsFaults_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QStringList>("faults");
        const QString widgetHeader = "#pragma once\nclass Widget {\n};\n";
        QTest::newRow("a layer includes one below it")
            << Files{{"widgets/Widget.h", widgetHeader},
                     {"content/Questionnaire.h", "#include \"widgets/Widget.h\"\n#include <span>\n"}}
            << QStringList{};
        QTest::newRow("the toolkit includes the content")
            << Files{{"widgets/Widget.h", "#include \"content/Questionnaire.h\"\n"},
                     {"content/Questionnaire.h", ""}}
            << QStringList{"widgets/Widget.h includes content/Questionnaire.h, a layer above its own"};
        QTest::newRow("a subsystem includes the window")
            << Files{{"scoring/AnswerScoring.cpp", "  #  include \"window/frmSteamOp.h\"\n"}}
            << QStringList{"scoring/AnswerScoring.cpp includes window/frmSteamOp.h, a layer above its own"};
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
        QCOMPARE(layerFaults(files), faults);
    }

    void sourcesKeepTheirLayers()
    {
        const QString root = QStringLiteral(BREVANT_SOURCE_DIR "/src");
        QMap<QString, QString> files;
        QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            files.insert(file.fileName().mid(root.size() + 1), QString::fromUtf8(file.readAll()));
        }
        QVERIFY(files.size() > 40);
        const QStringList faults = layerFaults(files);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_APPLESS_MAIN(TestLayers)
#include "test_layers.moc"
