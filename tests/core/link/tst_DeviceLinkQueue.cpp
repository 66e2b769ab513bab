// The link's queue over the in-memory port: background commands give way to the
// panel's own, and every command ends in one of its typed ways.

#include "core/link/CommandSequence.h"
#include "core/link/DeviceLink.h"
#include "core/link/LiveEdits.h"
#include "core/params/PanelState.h"
#include "tests/core/link/FakeLinkFixture.h"

#include <map>
#include <optional>
#include <QTest>

using namespace ktv;

namespace {

using Priority = DeviceLink::Priority;

// A read whose address names it on the wire: background reads go to group 1 (the mic
// bank), normal ones to group 0.
Command readNamed(int name, Priority priority) {
    return Command::ask(OpRead, priority == Priority::Background ? GroupMic : GroupMusic, 0, name);
}

// Queues that read with its priority.
void sendNamed(DeviceLink& link, int name, Priority priority) {
    link.send(readNamed(name, priority), {}, nullptr, priority);
}

// The frames written, by name: "B3" a background read of address 3, "N1" a normal one;
// any other frame by its group.
QStringList namesOf(const QList<QByteArray>& writes) {
    QStringList names;
    for (const QByteArray& w : writes) {
        if (w.size() != 6)
            names << "?";
        else if (w[1] == char(OpRead))
            names << (w[2] == char(GroupMic) ? "B" : "N") + QString::number(int(w[4]));
        else
            names << "G" + QString::number(int(w[2]));
    }
    return names;
}

// Answers every read with 0 and acknowledges every write, after `delayMs`.
void answerAll(FakeLink& f, int delayMs) {
    f.port->answerDelayMs = delayMs;
    f.port->answer = [](const QByteArray& w) { return w[1] == char(OpRead) ? bytes({0}) : bytes({0x33}); };
}

} // namespace

class DeviceLinkQueueTest : public QObject {
    Q_OBJECT
private slots:
    // Normal commands go out first in, first out among themselves and all before the
    // background ones queued with them; the background ones keep their own order.
    void backgroundGoesWhenNothingElseWaits() {
        FakeLink f;
        answerAll(f, 10);
        sendNamed(f.link, 1, Priority::Background);
        for (auto [name, priority] :
             std::initializer_list<std::pair<int, Priority>>{{2, Priority::Background},
                                                             {1, Priority::Normal},
                                                             {3, Priority::Background},
                                                             {2, Priority::Normal},
                                                             {3, Priority::Normal}})
            sendNamed(f.link, name, priority);
        QVERIFY(waitUntil([&] { return f.link.idle(); }, 5000));
        QCOMPARE(namesOf(f.port->writes), QStringList({"B1", "N1", "N2", "N3", "B2", "B3"}));
    }

    // A live edit made while a background read is on the wire, more of them queued,
    // goes out as soon as that read is answered; the line counts as free for it.
    void liveEditGoesNextAfterTheReadOnTheWire() {
        FakeLink f;
        answerAll(f, 20);
        for (int name = 1; name <= 4; ++name)
            sendNamed(f.link, name, Priority::Background);
        QVERIFY(f.link.waiting());
        QVERIFY(f.link.lineFree());
        PanelState state;
        LiveEdits edits(f.link, state);
        QTimer::singleShot(5, &f.link, [&] { edits.setExciter(true); });
        QVERIFY(waitUntil([&] { return f.link.idle(); }, 5000));
        QCOMPARE(namesOf(f.port->writes),
                 QStringList({"B1", "G" + QString::number(GroupExciter), "B2", "B3", "B4"}));
    }

    // A background that asks for its next read as each one ends (as a watch does) never
    // holds back the panel's commands: each goes out behind at most the one read on the
    // wire when it was asked for, and the background goes on between them.
    void backgroundNeverStarvesTheLine() {
        FakeLink f;
        answerAll(f, 2);
        int reads = 0;
        std::function<void(const Reply&)> next = [&](const Reply& reply) {
            if (reply.answered())
                f.link.send(readNamed(++reads % 100, Priority::Background), next, &f.link,
                            Priority::Background);
        };
        next(Reply{CommandEnd::Answered, {}});
        QList<int> askedAt; // frames written when each normal command was asked for
        QList<int> sentAt;  // its place on the wire
        for (int i = 0; i < 10; ++i)
            QTimer::singleShot(7 * i + 3, &f.link, [&, i] {
                askedAt << int(f.port->writes.size());
                f.link.send(Command::write(OpSet, GroupMusic, 0, i, 0),
                            [&](const Reply&) { sentAt << int(f.port->writes.size()) - 1; });
            });
        QVERIFY(waitUntil([&] { return sentAt.size() == 10; }, 5000));
        for (int i = 0; i < 10; ++i)
            QVERIFY2(sentAt[i] <= askedAt[i],
                     qPrintable(QString("command %1 asked for at frame %2 went out as %3")
                                    .arg(i)
                                    .arg(askedAt[i])
                                    .arg(sentAt[i])));
        const int before = reads;
        QTRY_VERIFY(reads > before + 3); // the background goes on
        f.link.ClosePort();
    }

    // A sequence (a transfer) keeps its steps together ahead of what is asked for after
    // it, and no background read comes between its frames or before the transfer ends.
    void transfersHoldTheBackground() {
        FakeLink f;
        answerAll(f, 5);
        std::vector<SequenceStep> steps;
        for (int name = 1; name <= 3; ++name)
            steps.push_back({readNamed(name, Priority::Normal), {}});
        f.link.beginBulk(3);
        std::optional<SequenceEnd> end;
        runSequence(
            f.link, std::move(steps), [&](SequenceEnd e) { end = e; }, &f.link);
        sendNamed(f.link, 1, Priority::Background);
        sendNamed(f.link, 7, Priority::Normal);
        QVERIFY(waitUntil([&] { return end.has_value() && f.port->writes.size() == 4 && !f.link.waiting(); },
                          5000));
        QVERIFY(end->completed());
        QTest::qWait(30);
        QCOMPARE(namesOf(f.port->writes), QStringList({"N1", "N2", "N3", "N7"}));
        f.link.endBulk();
        QVERIFY(waitUntil([&] { return f.link.idle(); }, 5000));
        QCOMPARE(namesOf(f.port->writes).last(), "B1");
    }

    // Every way a command ends, as its handler is told; the one queued behind it too.
    void commandEnds_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("queued");
        using E = CommandEnd;
        QTest::newRow("answered") << "ack" << int(E::Answered) << int(E::Answered);
        QTest::newRow("the key refused") << "refuse key" << int(E::WrongAnswer) << int(E::Answered);
        QTest::newRow("no answer") << "silent" << int(E::TimedOut) << int(E::LineLost);
        QTest::newRow("port gone while waiting") << "vanish" << int(E::LineLost) << int(E::LineLost);
        QTest::newRow("link given up (keep-alive)") << "drop" << int(E::LineLost) << int(E::LineLost);
        QTest::newRow("closed by the program") << "close" << int(E::Cancelled) << int(E::Cancelled);
        QTest::newRow("taken off the queue") << "discard" << int(E::Answered) << int(E::Cancelled);
        QTest::newRow("sent after the program closed it")
            << "closed before" << int(E::Cancelled) << int(E::Cancelled);
        QTest::newRow("sent on a link given up") << "dropped before" << int(E::LineLost) << int(E::LineLost);
    }
    void commandEnds() {
        QFETCH(QString, how);
        QFETCH(int, first);
        QFETCH(int, queued);
        FakeLink f;
        f.port->answerDelayMs = 20;
        if (how == "ack" || how == "discard")
            f.ackAll();
        if (how == "refuse key")
            f.port->answer = [](const QByteArray& w) {
                return bytes({w[2] == char(GroupKey) ? 0x00 : 0x33});
            };
        if (how == "closed before")
            f.link.ClosePort();
        if (how == "dropped before")
            f.link.dropLink();
        std::optional<Reply> firstReply, queuedReply;
        QObject context;
        f.link.send(how == "refuse key" ? Command::keyChange(3) : Command::write(OpSet, GroupMusic, 0, 3, 13),
                    [&](const Reply& r) { firstReply = r; });
        f.link.send(
            Command::write(OpSet, GroupExciter, 0, 0, 1), [&](const Reply& r) { queuedReply = r; }, &context);
        QVERIFY(!firstReply && !queuedReply); // never from inside send()
        if (how == "vanish")
            QTimer::singleShot(5, f.port, [&] { f.port->vanish(); });
        if (how == "drop")
            QTimer::singleShot(5, &f.link, [&] { f.link.dropLink(); });
        if (how == "close")
            QTimer::singleShot(5, &f.link, [&] { f.link.ClosePort(); });
        if (how == "discard")
            f.link.discardQueued(&context);
        QVERIFY(waitUntil([&] { return firstReply && queuedReply; }, 5000));
        QCOMPARE(int(firstReply->end), first);
        QCOMPARE(int(queuedReply->end), queued);
        if (how == "refuse key")
            QCOMPARE(firstReply->answer, bytes({0x00}));
    }

    // Every command's end is told with the number it was sent under, however it ends, so
    // that a caller tells the ends of the commands one call of its own sent.
    void everyEndIsToldByItsNumber() {
        FakeLink f;
        // Acknowledges every frame but those of the mute group, which it leaves unanswered.
        f.port->answer = [](const QByteArray& w) {
            return w[2] == char(GroupMute) ? QByteArray() : bytes({0x33});
        };
        std::map<quint64, CommandEnd> ends;
        connect(&f.link, &DeviceLink::commandEnded, this, [&](quint64 n, CommandEnd end) { ends[n] = end; });
        QObject context;
        const quint64 first = f.link.sentCount();
        f.link.send(Command::write(OpSet, GroupExciter, 0, 0, 1));
        f.link.send(Command::write(OpSet, GroupExciter, 0, 0, 0), {}, &context);
        f.link.send(Command::write(OpSet, GroupMute, 0, 0, 1));
        f.link.send(Command::write(OpSet, GroupExciter, 0, 0, 1));
        QCOMPARE(f.link.sentCount(), first + 4);
        f.link.discardQueued(&context);
        QVERIFY(waitUntil([&] { return ends.size() == 4; }, 5000));
        const std::map<quint64, CommandEnd> expected = {{first, CommandEnd::Answered},
                                                        {first + 1, CommandEnd::Cancelled},
                                                        {first + 2, CommandEnd::TimedOut},
                                                        {first + 3, CommandEnd::LineLost}};
        QVERIFY(ends == expected);
    }
};

QTEST_GUILESS_MAIN(DeviceLinkQueueTest)
#include "tst_DeviceLinkQueue.moc"
