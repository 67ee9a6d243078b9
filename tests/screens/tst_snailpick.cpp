/*
 * Checks that snailPick turns a draw r into one of three snails by taking the whole part of three
 * times r, and expects 1.0 to give 2, not 3. It also reseeds ClockRandom 3000 times, checks that
 * each of its 6000 draws lies in [0, 1), and checks that each snail comes up near a third of the
 * time.
 */
#include "snailpick.h"

#include <QTest>

#include <cmath>
#include <limits>

class TestSnailPick : public QObject {
    Q_OBJECT

private slots:
    void thePickIsTheWholePartOfThreeTimesTheDraw_data() {
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("pick");
        const float belowOne = std::nextafter(1.0f, 0.0f);
        QTest::newRow("zero") << 0.0f << 0;
        QTest::newRow("just below a third") << std::nextafter(1.0f / 3.0f, 0.0f) << 0;
        QTest::newRow("a half") << 0.5f << 1;
        // 0.6667 times 3 is about 2.0001, just past the boundary, so the pick is 2.
        QTest::newRow("two thirds") << 0.6667f << 2;
        QTest::newRow("largest draw below one") << belowOne << 2;
        QTest::newRow("exactly one, as some generators give") << 1.0f << 2;
    }
    void thePickIsTheWholePartOfThreeTimesTheDraw() {
        QFETCH(float, r);
        QTEST(snailPick(r), "pick");
    }

    void clockDrawsStayBelowOneAndReachEverySnail() {
        ClockRandom random;
        int seen[3] = {};
        for (int tick = 0; tick < 3000; ++tick) {
            // The generator is reseeded before each pair of draws, so the spread checked below
            // covers the seeds the clock gives.
            random.reseed();
            for (int draw = 0; draw < 2; ++draw) {
                const float r = random.next();
                QVERIFY(r >= 0.0f && r < 1.0f);
                ++seen[snailPick(r)];
            }
        }
        // 6000 draws: each snail comes up about 2000 times.
        for (int count : seen)
            QVERIFY2(count > 1500 && count < 2500, QByteArray::number(count));
    }
};

QTEST_GUILESS_MAIN(TestSnailPick)
#include "tst_snailpick.moc"
