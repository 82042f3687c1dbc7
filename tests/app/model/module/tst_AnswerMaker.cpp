#include "app/model/module/AnswerMaker.h"
#include "app/model/module/RandomScope.h"

#include <QtTest>

using zel::AnswerMaker;
using zel::MakeAnswerData;
using zeltest::RandomScope;

namespace {

MakeAnswerData engRequest(const QString& eng, const QString& kor) {
    MakeAnswerData r;
    r.request(eng, kor);
    return r;
}

// The entry a draw r picks from a pool of n texts.
double pick(int index, int n) { return (index + 0.5) / n; }

} // namespace

class TestAnswerMaker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyPoolGivesTheRightAnswerAlone() {
        AnswerMaker maker;
        RandomScope random(1u);
        QCOMPARE(maker.getRandomAnswerList(engRequest("apple", "사과")), QStringList{"apple"});
        MakeAnswerData kor = engRequest("apple", "사과");
        kor.isKor = true;
        QCOMPARE(maker.getRandomAnswerList(kor), QStringList{"사과"});
    }

    void poolsKeepEachTextOnceAndInitEmptiesThem() {
        AnswerMaker maker;
        maker.save("run", "달리다", "I (run).", "나는 달린다.");
        maker.save("sprint", "달리다", "I (run).", "나는 달린다.");
        maker.save("Run", "달리다 ", "I (run). ", "나는 달린다.");
        QCOMPARE(maker.engArray(), (QStringList{"run", "sprint", "Run"}));
        QCOMPARE(maker.korArray(), (QStringList{"달리다", "달리다 "}));
        QCOMPARE(maker.sentenceEngArray(), (QStringList{"I (run).", "I (run). "}));
        QCOMPARE(maker.sentenceKorArray(), QStringList{"나는 달린다."});
        maker.init();
        QVERIFY(maker.engArray().isEmpty() && maker.korArray().isEmpty());
        QVERIFY(maker.sentenceEngArray().isEmpty() && maker.sentenceKorArray().isEmpty());
    }

    // Front or back placement, the pool chosen, and the unmixed list when the tries run out.
    void placementAndPoolChoice_data() {
        QTest::addColumn<double>("sideDraw");
        QTest::addColumn<bool>("isKor");
        QTest::addColumn<bool>("sentence");
        QTest::addColumn<QStringList>("expected");
        // Pools hold two texts each (the right one first), so two tries: right answer, then the other.
        QTest::newRow("front, english") << 0.9 << false << false << QStringList{"pear", "apple"};
        QTest::newRow("back, english") << 0.28 << false << false << QStringList{"apple", "pear"};
        QTest::newRow("front, korean") << 0.5 << true << false << QStringList{"배", "사과"};
        QTest::newRow("back, english sentence") << 0.1 << false << true << QStringList{"An apple.", "A pear."};
        QTest::newRow("front, korean sentence") << 0.99 << true << true << QStringList{"배 하나.", "사과 하나."};
    }
    void placementAndPoolChoice() {
        QFETCH(double, sideDraw);
        QFETCH(bool, isKor);
        QFETCH(bool, sentence);
        QFETCH(QStringList, expected);
        AnswerMaker maker;
        maker.save("apple", "사과", "An apple.", "사과 하나.");
        maker.save("pear", "배", "A pear.", "배 하나.");
        RandomScope draws({sideDraw, pick(0, 2), pick(1, 2)});
        MakeAnswerData r;
        r.request(sentence ? "An apple." : "apple", sentence ? "사과 하나." : "사과", isKor, sentence);
        QCOMPARE(maker.getRandomAnswerList(r), expected);
        QCOMPARE(draws.taken(), 3);
        QCOMPARE(maker.newList(), expected);
    }

    void poolOfFourFillsOnlyWhenEachOtherTextIsDrawn() {
        AnswerMaker maker;
        for (const char* w : {"a", "b", "c", "d"}) maker.save(w, w, "", "");
        // Four tries: b, c, b again, a (the right answer) -> only three texts, unmixed.
        {
            RandomScope partial({0.9, pick(1, 4), pick(2, 4), pick(1, 4), pick(0, 4), pick(3, 4)});
            QCOMPARE(maker.getRandomAnswerList(engRequest("a", "a")), (QStringList{"c", "b", "a"}));
            QCOMPARE(partial.taken(), 5);
        }
        // Tries drawing b, c, d fill it; then four mixing draws (all "to the end" keeps the order).
        RandomScope full({0.9, pick(1, 4), pick(2, 4), pick(3, 4), 0.9, 0.9, 0.9, 0.9});
        QCOMPARE(maker.getRandomAnswerList(engRequest("a", "a")), (QStringList{"d", "c", "b", "a"}));
        QCOMPARE(full.taken(), 8);
    }

    void mixingMovesEachOfFourTextsToAnEnd() {
        AnswerMaker maker;
        for (const char* w : {"a", "b", "c", "d"}) maker.save(w, w, "", "");
        // Built (to the end) as a, b, c, d; each mixing draw takes the first text off:
        // a to the end (b,c,d,a), b to the front (b,c,d,a), b to the end (c,d,a,b), c to the front.
        RandomScope draws({0.1, pick(1, 4), pick(2, 4), pick(3, 4), 0.9, 0.2, 0.9, 0.2});
        QCOMPARE(maker.getRandomAnswerList(engRequest("a", "a")), (QStringList{"c", "d", "a", "b"}));
    }

    void largePoolGivesFourDistinctWithTheRightAnswerWithinFifteenTries() {
        for (quint32 seed = 1; seed <= 200; ++seed) {
            AnswerMaker maker;
            for (int i = 0; i < 20; ++i) maker.save(QString("w%1").arg(i), QString("k%1").arg(i % 7), "", "");
            RandomScope random(seed);
            const QStringList eng = maker.getRandomAnswerList(engRequest("w3", "k3"));
            QVERIFY(eng.contains("w3"));
            QCOMPARE(QSet<QString>(eng.begin(), eng.end()).size(), eng.size());
            // 1 side draw + at most 15 tries + 4 mixing draws when full.
            QVERIFY(random.taken() <= 1 + 15 + 4);
            if (random.taken() < 1 + 15 + 4) QCOMPARE(eng.size(), 4);
            MakeAnswerData kor = engRequest("w3", "k3");
            kor.isKor = true;
            const QStringList k = maker.getRandomAnswerList(kor);
            QVERIFY(k.contains("k3") && k.size() <= 4);
            QCOMPARE(QSet<QString>(k.begin(), k.end()).size(), k.size());
        }
    }

    void blankFlagChangesNothing() {
        for (quint32 seed = 1; seed <= 20; ++seed) {
            AnswerMaker a;
            AnswerMaker b;
            for (int i = 0; i < 10; ++i) {
                a.save(QString::number(i), "", "", "");
                b.save(QString::number(i), "", "", "");
            }
            MakeAnswerData plain = engRequest("3", "");
            MakeAnswerData blank = plain;
            blank.isBlank = true;
            QStringList withPlain;
            {
                RandomScope random(seed);
                withPlain = a.getRandomAnswerList(plain);
            }
            RandomScope random(seed);
            QCOMPARE(b.getRandomAnswerList(blank), withPlain);
        }
    }

    void sharedInstanceIsOneUntilReset() {
        AnswerMaker::gi().save("x", "y", "", "");
        QCOMPARE(&AnswerMaker::gi(), &AnswerMaker::gi());
        QCOMPARE(AnswerMaker::gi().engArray(), QStringList{"x"});
        AnswerMaker::resetInstance();
        QVERIFY(AnswerMaker::gi().engArray().isEmpty());
        AnswerMaker::resetInstance();
    }
};

QTEST_GUILESS_MAIN(TestAnswerMaker)
#include "tst_AnswerMaker.moc"
