// The fuzzer's corpus, replayed through its entry point: every seed and every input a fuzzing
// run once found at fault stays a test, under any compiler. A broken promise aborts the entry
// point with what broke; QTest then names the file it was reading.
#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

class TestFuzzCorpus : public QObject {
    Q_OBJECT

private slots:
    void replaysWithoutAFault_data()
    {
        QTest::addColumn<QString>("path");
        int files = 0;
        for (const char* folder : {BREVANT_FUZZ_CORPUS, BREVANT_TEST_DATA}) {
            for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
                QTest::newRow(qPrintable(file.fileName())) << file.filePath();
                ++files;
            }
        }
        QVERIFY(files > 10);
    }

    void replaysWithoutAFault()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size())),
                 0);
    }
};

QTEST_GUILESS_MAIN(TestFuzzCorpus)
#include "test_fuzz_corpus.moc"
