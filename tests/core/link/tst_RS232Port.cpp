// The local serial device on Linux: a name that is no device there is refused before
// Qt takes a lock file for it (a name with a NUL once left lock files of garbage names,
// on which every later run crashed), and a device that goes away while open says so.

#include "core/link/RS232Port.h"
#include "tests/support/SimHelper.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace ktv;

namespace {

// Qt's serial port takes its lock files in the first writable of its lock folders,
// this one first.
const char LockFolder[] = "/var/lock";

// The names of the files made in a folder since the watch began.
class FilesMade {
public:
    explicit FilesMade(const QString& folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (m_fd >= 0 && ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FilesMade() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool watching() const { return m_fd >= 0; }
    QStringList names() const {
        QStringList made;
        alignas(inotify_event) char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (const char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                if (event->len > 0)
                    made << QFile::decodeName(event->name);
                p += sizeof(inotify_event) + event->len;
            }
        }
        return made;
    }

private:
    int m_fd = -1;
};

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

class RS232PortTest : public QObject {
    Q_OBJECT
private slots:
    // This test runs in a mount namespace of its own, with an empty file system over the
    // lock folder: what Qt makes there is seen here alone, and goes with the test,
    // whatever it leaves behind. The real lock folder is never written to.
    void initTestCase() {
        const QString folder = QFileInfo(LockFolder).canonicalFilePath();
        if (folder.isEmpty())
            return;
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("ktv-locks", QFile::encodeName(folder).constData(), "tmpfs", 0, "mode=1777") != 0)
            return;
        m_lockFolder = folder;
    }

    void noLockForWhatIsNoDevice_data() {
        QTest::addColumn<QString>("name"); // "@" stands for a test folder
        QTest::newRow("a missing device") << "/dev/ktv-none";
        QTest::newRow("a missing name below /dev") << "ktv-none";
        QTest::newRow("a link to nothing") << "@/dangling";
        QTest::newRow("a regular file") << "@/file";
        QTest::newRow("a folder") << "@";
        QTest::newRow("a NUL first") << QString(QChar(0)) + "ktv";
        QTest::newRow("a NUL last") << QString("ktv") + QChar(0);
        QTest::newRow("a line break") << "/dev/ktv\nnone";
        QTest::newRow("empty") << "";
    }
    void noLockForWhatIsNoDevice() {
        QFETCH(QString, name);
        if (m_lockFolder.isEmpty())
            QSKIP("cannot mount a file system over the lock folder here (needs root and a /var/lock)");
        QTemporaryDir dir;
        QFile file(dir.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(dir.filePath("none"), dir.filePath("dangling")));
        const FilesMade made(m_lockFolder);
        QVERIFY(made.watching());
        RS232Port port;
        QVERIFY(!port.OpenPort(name.replace("@", dir.path())));
        QCOMPARE(port.openFailure(), PortScanCause::NoSuchDevice);
        QCOMPARE(made.names(), QStringList());
        QCOMPARE(entries(m_lockFolder), QStringList());
    }

    // The watch sees Qt's lock: a terminal is locked while open, and only then.
    void aTerminalIsLockedWhileOpen() {
        if (m_lockFolder.isEmpty())
            QSKIP("cannot mount a file system over the lock folder here (needs root and a /var/lock)");
        SilentPty pty;
        QVERIFY(!pty.device.isEmpty());
        const QStringList before = entries(m_lockFolder);
        const FilesMade made(m_lockFolder);
        RS232Port port;
        QVERIFY(port.OpenPort(pty.device));
        QCOMPARE(made.names().size(), 1);
        port.ClosePort();
        QCOMPARE(entries(m_lockFolder), before);
    }

    // A terminal whose other side hangs up (as an adapter pulled out) is lost at once,
    // and the port says it went away; the next open starts without a cause.
    void aTerminalThatHangsUpIsGone() {
        auto pty = std::make_unique<SilentPty>();
        RS232Port port;
        QVERIFY(port.OpenPort(pty->device));
        QVERIFY(!port.lossCause());
        QSignalSpy lost(&port, &SerialPort::portLost);
        pty.reset();
        QVERIFY(lost.wait(5000));
        QVERIFY(port.lossCause() == PortScanCause::PortGone);
        QVERIFY(!port.isOpen());
        SilentPty other;
        QVERIFY(port.OpenPort(other.device));
        QVERIFY(!port.lossCause());
    }

private:
    QString m_lockFolder; // the lock folder, on a file system of this test's own; empty: none
};

QTEST_GUILESS_MAIN(RS232PortTest)
#include "tst_RS232Port.moc"
