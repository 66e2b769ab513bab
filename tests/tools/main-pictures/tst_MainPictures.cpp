// The main window's pictures in the repository are the ones the generator draws now,
// in every language: a change of the layout tables, the address table's captions, a
// picture word or its translation that was not followed by regenerate.sh shows here.

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class MainPicturesTest : public QObject {
    Q_OBJECT
private slots:
    void picturesAreUpToDate();
};

namespace {

// The SVG files under `root`, by their path inside it (en/background-large.svg).
QStringList picturesUnder(const QString& root) {
    QStringList files;
    QDirIterator it(root, {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void MainPicturesTest::picturesAreUpToDate() {
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcess generator;
    generator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    generator.start(KTV_MAIN_PICTURES_PATH, {"--out", out.path()});
    QVERIFY(generator.waitForFinished(60000));
    QCOMPARE(generator.exitCode(), 0);

    const QString assets = QStringLiteral(KTV_ASSETS_DIR);
    const QStringList drawn = picturesUnder(out.path());
    QVERIFY(drawn.contains("background-large.svg") && drawn.contains("en/background-large.svg"));
    QCOMPARE(picturesUnder(assets), drawn);
    for (const QString& file : drawn)
        QVERIFY2(contentOf(QDir(assets).filePath(file)) == contentOf(QDir(out.path()).filePath(file)),
                 qPrintable("assets/main/" + file +
                            " is not what the generator draws now: run "
                            "tools/main-pictures/regenerate.sh"));
}

QTEST_GUILESS_MAIN(MainPicturesTest)
#include "tst_MainPictures.moc"
