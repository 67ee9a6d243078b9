/*
 * Drives freeMove, the free-moving snail rule of Levels 2 and 3, against FakeSnail, which records
 * its position, how many times move was called and which overload. Each press moves 10 twips along
 * one axis. Left and Right pass only a new left, Up and Down pass both left and top, and any other
 * key calls neither overload. The tests trace a worked sequence, single presses, and long runs out
 * and back that must land exactly where they began.
 */
#include "freemove.h"

#include <QTest>

// Stands in for the snail element: records how move() was called.
struct FakeSnail {
    float x = 0, y = 0;
    int moves = 0;
    // True after the one-argument overload and false after the two-argument one; it means
    // something only once moves is nonzero.
    bool lastKeptTop = false;

    float left() const { return x; }
    float top() const { return y; }
    void move(float newLeft) {
        x = newLeft;
        ++moves;
        lastKeptTop = true;
    }
    void move(float newLeft, float newTop) {
        x = newLeft;
        y = newTop;
        ++moves;
        lastKeptTop = false;
    }
};

class TestFreeMove : public QObject {
    Q_OBJECT

private slots:
    void levelTwosWorkedExampleEndsAboveTheWindow() {
        // Level 2's start position in twips.
        FakeSnail snail{5160, 120};
        struct Press {
            int key, count;
            float left, top;
        };
        // Each row gives a key, how many presses, and the position expected after them. From top
        // 150, fifteen Ups give 0 and one more gives −10, so nothing clamps at the window's edge.
        // The letter A leaves the snail where it is.
        const Press example[] = {
            {vk::Down, 1, 5160, 130},  {vk::Down, 2, 5160, 150},    {vk::Left, 1, 5150, 150},
            {vk::Right, 2, 5170, 150}, {vk::LetterA, 1, 5170, 150}, {vk::Up, 15, 5170, 0},
            {vk::Up, 1, 5170, -10},
        };
        for (const Press &press : example) {
            for (int i = 0; i < press.count; ++i)
                freeMove(snail, press.key);
            QCOMPARE(snail.left(), press.left);
            QCOMPARE(snail.top(), press.top);
        }
    }

    void eachArrowMovesOnceAlongOneAxis_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<int>("moves");
        QTest::addColumn<bool>("keptTop");
        QTest::newRow("left gives only the new left") << vk::Left << 6350.f << 0.f << 1 << true;
        QTest::newRow("right gives only the new left") << vk::Right << 6370.f << 0.f << 1 << true;
        QTest::newRow("up gives left and top") << vk::Up << 6360.f << -10.f << 1 << false;
        QTest::newRow("down gives left and top") << vk::Down << 6360.f << 10.f << 1 << false;
        QTest::newRow("space does nothing") << vk::Space << 6360.f << 0.f << 0 << false;
        QTest::newRow("tab does nothing") << vk::Tab << 6360.f << 0.f << 0 << false;
        QTest::newRow("shift alone does nothing") << vk::Shift << 6360.f << 0.f << 0 << false;
    }
    void eachArrowMovesOnceAlongOneAxis() {
        FakeSnail snail{6360, 0}; // Level 3's start
        QFETCH(int, key);
        freeMove(snail, key);
        QTEST(snail.left(), "left");
        QTEST(snail.top(), "top");
        QTEST(snail.moves, "moves");
        // keptTop is compared only when a move happened, because a key that does nothing leaves
        // the initial false in place.
        if (snail.moves)
            QTEST(snail.lastKeptTop, "keptTop");
    }

    void fiveHundredSixteenLeftsBringLeftToZero() {
        FakeSnail snail{5160, 120};
        for (int i = 0; i < 516; ++i)
            freeMove(snail, vk::Left);
        // Every intermediate value is a whole number far below 2^24, so the float subtractions are
        // exact and the result is 0 rather than a near miss.
        QCOMPARE(snail.left(), 0.f);
    }

    void nPressesOutAndNBackReturnExactly_data() {
        QTest::addColumn<int>("out");
        QTest::addColumn<int>("back");
        QTest::addColumn<int>("count");
        QTest::newRow("far left and back") << vk::Left << vk::Right << 100000;
        QTest::newRow("far down and back") << vk::Down << vk::Up << 100000;
        QTest::newRow("far up and back") << vk::Up << vk::Down << 3000;
    }
    void nPressesOutAndNBackReturnExactly() {
        QFETCH(int, out);
        QFETCH(int, back);
        QFETCH(int, count);
        FakeSnail snail{5160, 120};
        for (int i = 0; i < count; ++i)
            freeMove(snail, out);
        // This guards against a key that silently does nothing, which would also pass the return
        // check.
        QVERIFY(snail.left() != 5160 || snail.top() != 120);
        for (int i = 0; i < count; ++i)
            freeMove(snail, back);
        // Exact equality holds because every position on the way is a whole multiple of 10 within
        // float's exact integer range. 100000 presses reach about one million twips.
        QCOMPARE(snail.left(), 5160.f);
        QCOMPARE(snail.top(), 120.f);
    }
};

QTEST_GUILESS_MAIN(TestFreeMove)
#include "tst_freemove.moc"
