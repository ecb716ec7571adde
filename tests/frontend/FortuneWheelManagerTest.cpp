/*
 * Checks the fortune wheel from opening to payout. A press spends a turn in the store, draws one
 * of twelve stop angles and starts a four-second eased turn. At its end the prize is paid and its
 * panel shown before the wheel is set to its exact final angle, and the start angle is reduced for
 * the next spin. Tests replace the random angle right after the press, advance frames of 0.02
 * seconds and read the result from the wheel, the store and the texts. A probe on the prize panel
 * captures the state at the moment of payment.
 */
#include <cmath>
#include <set>

#include "frontend/FortuneWheelManager.h"
#include "frontend/FrontendFixture.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/ValueTypes.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "progress/Data_Store.h"

using namespace platform;

namespace {

// Shown by the wheel when it pays: notes where the wheel stood and what the balance was at that moment.
class PrizePanelProbe : public Behaviour {
  public:
    ObjectRef wheel;
    // Both values stay at -1 if the prize panel never shows.
    float wheelAngle = -1;
    float balance = -1;
    void onEnable() override {
        if (GameObject* circle = wheel.get()) {
            wheelAngle = circle->transform().eulerAngles().z;
        }
        balance = Data_Store::Instance.call([](const Data_Store& store) { return store.totalScore; });
    }
};

// Registration lets the scene name this type and link its wheel field to the circle object.
REGISTER_TYPE(PrizePanelProbe) {
    type.field("wheel", &PrizePanelProbe::wheel);
}

// The wheel's panel starts hidden, as in the menu, so the store has started (and granted its two turns)
// before the wheel first shows.
constexpr std::string_view kWheelScene = R"({"objects": [
    {"id": "store", "components": [{"type": "Data_Store"}]},
    {"id": "spinPanel", "active": false, "components": [{"type": "FortuneWheelManager", "TurnButton": "turn",
        "SpinTurnCount": "turns", "youGotPanel": "prize", "youGot": "prizeText", "TotalCoinsText": "coins",
        "Circle": "circle", "spinWheelPanel": "spinPanel", "CloseBtn": "close"}]},
    {"id": "circle", "parent": "spinPanel"},
    {"id": "turn", "parent": "spinPanel", "components": [{"type": "Button"}]},
    {"id": "turns", "parent": "spinPanel", "components": [{"type": "Text"}]},
    {"id": "close", "parent": "spinPanel", "components": [{"type": "Button"}]},
    {"id": "prize", "parent": "spinPanel", "active": false,
        "components": [{"type": "PrizePanelProbe", "wheel": "circle"}]},
    {"id": "prizeText", "parent": "prize", "components": [{"type": "Text"}]},
    {"id": "coins", "parent": "spinPanel", "components": [{"type": "Text"}]}
]})";

class FortuneWheelManagerTest : public frontend::testing::FrontendFixture {
  protected:
    // Opens the wheel with this many turns in the store.
    void open(int turns) {
        ASSERT_TRUE(loadScene(kWheelScene)) << logText();
        runFrames(1);
        // The store has granted two turns by now, and this brings it to the number wanted. For 12
        // turns the call consumes 2 - 12 = -10, which adds ten.
        store().ConsumeSpinTurns(store().TotalSpinTurns - turns);
        wheel().ShowSpinWheel();
        runFrames(1);
    }
    // A spin that stops on the given stop angle instead of a drawn one.
    void spinTo(float stopAngle) {
        wheel().TurnWheel();
        ASSERT_TRUE(wheel()._isStarted);
        // The angle has to be replaced before the next frame turns the wheel. It is negative and
        // includes five whole turns of 360, so a stop angle of 90 gives -1890.
        wheel()._finalAngle = -(stopAngle + 1800);
    }
    // At 0.02 seconds a frame this is 4.1 seconds, just over the length of a spin.
    void finishSpin() { runFrames(205); }

    FortuneWheelManager& wheel() { return component<FortuneWheelManager>("spinPanel"); }
    Data_Store& store() { return component<Data_Store>("store"); }
    bool turnInteractable() { return component<Button>("turn").interactable; }
    float wheelAngle() { return object("circle").transform().eulerAngles().z; }
    std::string text(std::string_view id) { return component<Text>(id).text; }
};

// Equal as directions on the wheel, whatever whole turns separate them.
void expectSameDirection(float actual, float expected, const char* what, float tolerance = 0.01f) {
    // The remainder lies between -180 and 180, so a difference close to a whole turn gives a gap
    // close to 0. For -1890 against 270 the difference is -2160, exactly six turns, and the gap is
    // 0.
    const float gap = std::remainder(actual - expected, 360.0f);
    EXPECT_NEAR(gap, 0, tolerance) << what << ": " << actual << " against " << expected;
}

TEST_F(FortuneWheelManagerTest, SmootherstepEasesInAndOutAndStaysInRange) {
    struct Case {
        float u, s;
    };
    // Inputs outside 0 to 1 are held at the ends. The curve is symmetric about the middle: the
    // values at 0.25 and 0.75 add up to 1.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 0.103516f}, Case{0.5f, 0.5f},
                         Case{0.75f, 0.896484f}, Case{1, 1}, Case{2, 1}}) {
        EXPECT_NEAR(FortuneWheelManager::smootherstep(c.u), c.s, 1e-5f) << "u = " << c.u;
    }
}

TEST_F(FortuneWheelManagerTest, EachStopAngleLeavesItsReducedAngleAndPaysItsPrize) {
    struct Case {
        float drawn;
        float reduced;
        int prize;
    };
    // Each step of 30 degrees lowers the prize by 1000, from 12000 at 30 to 1000 at 360. The
    // reduced angle is the final angle without its whole turns, so -(90 + 1800) leaves -90 and
    // -(360 + 1800) leaves 0.
    const Case cases[] = {{30, -30, 12000},  {60, -60, 11000},  {90, -90, 10000},  {120, -120, 9000},
                          {150, -150, 8000}, {180, -180, 7000}, {210, -210, 6000}, {240, -240, 5000},
                          {270, -270, 4000}, {300, -300, 3000}, {330, -330, 2000}, {360, 0, 1000}};
    // The loop spends one turn per row, and there are twelve rows.
    open(12);
    float balance = store().totalScore;
    for (const Case& c : cases) {
        spinTo(c.drawn);
        finishSpin();
        EXPECT_FALSE(wheel()._isStarted) << c.drawn;
        EXPECT_FLOAT_EQ(wheel()._startAngle, c.reduced) << c.drawn;
        // A float comparison takes 0 and -0 as equal, so only the formatted text can tell them
        // apart.
        EXPECT_EQ(floatType()->format(&wheel()._startAngle), floatType()->format(&c.reduced))
            << "as the console reads it (a drawn 360 leaves 0, not -0)";
        // The spin ran for 4.1 seconds, so this shows that the timer is held at 4.
        EXPECT_FLOAT_EQ(wheel()._currentLerpRotationTime, 4) << c.drawn;
        EXPECT_EQ(text("prizeText"), std::to_string(c.prize)) << c.drawn;
        balance += static_cast<float>(c.prize);
        EXPECT_FLOAT_EQ(store().totalScore, balance) << c.drawn;
        expectSameDirection(wheelAngle(), -c.drawn, "the wheel stops turned by minus the drawn angle");
    }
}

TEST_F(FortuneWheelManagerTest, TheDrawCoversTheTwelveStopAnglesAndFiveWholeTurns) {
    open(0);
    store().PurchaseSpinTurns(600);
    // The wheel keeps its own count of turns, which was read when it opened, so turns bought since
    // have to be copied over.
    wheel().TotalTurns = store().TotalSpinTurns;
    std::set<float> finals;
    // Each press draws anew although the previous spin has not finished. With even odds, the
    // chance that 600 draws miss one of the twelve angles is below one in 10 to the power 20.
    for (int i = 0; i < 600; ++i) {
        wheel().TurnWheel();
        finals.insert(wheel()._finalAngle);
    }
    std::set<float> expected;
    // The expected final angles run from -1830 to -2160. Comparing whole sets also rules out
    // values outside these twelve.
    for (int a = 30; a <= 360; a += 30) {
        expected.insert(-static_cast<float>(a + 1800));
    }
    EXPECT_EQ(finals, expected);
    EXPECT_EQ(wheel()._sectorsAngles.size(), 12u);
}

TEST_F(FortuneWheelManagerTest, APrizeIsPaidBeforeTheWheelIsSetToItsFinalAngle) {
    open(2);
    spinTo(90);
    // Just short of the end, with the wheel at a pose no step of this spin would give it.
    runFrames(1);
    // The next frame takes the timer to 4.015, past the end, so the payout and the final pose both
    // fall within that one frame.
    wheel()._currentLerpRotationTime = 3.995f;
    object("circle").transform().setEulerAngles({0, 0, 45});
    const float before = store().totalScore;
    runFrames(1);

    const PrizePanelProbe& probe = component<PrizePanelProbe>("prize");
    EXPECT_FLOAT_EQ(probe.balance, before + 10000) << "the prize was paid when the prize panel showed";
    EXPECT_NEAR(probe.wheelAngle, 45, 1e-3f) << "and the wheel had not yet been set to its final angle";
    expectSameDirection(wheelAngle(), -90, "set exactly to the final angle on the same step");
}

TEST_F(FortuneWheelManagerTest, TheTotalAfterAPrizeShowsARoundBalanceInPlainDigits) {
    open(1);
    // The purchase sets the balance to exactly 190000, and the prize then makes it 200000, a value
    // that shortest-form formatting of a float would write as 2e+05.
    store().PurchasCoins(190000 - store().totalScore);
    wheel().RewardCoins(10000);
    EXPECT_EQ(text("coins"), "200000");
    EXPECT_EQ(text("prizeText"), "10000");
}

TEST_F(FortuneWheelManagerTest, ASecondSpinEasesOnFromTheFirstOnesReducedAngle) {
    open(2);
    spinTo(30);
    finishSpin();
    ASSERT_FLOAT_EQ(wheel()._startAngle, -30);

    spinTo(90);
    runFrames(1);
    // After one frame the spin is 0.005 of the way through, where the eased share is so small that
    // the wheel has moved only about 0.002 degrees, within the tolerance.
    expectSameDirection(wheelAngle(), -30, "no jump at the start of the second spin");
    runFrames(99);  // two seconds in: halfway along the eased turn
    EXPECT_NEAR(wheel()._currentLerpRotationTime, 2, 1e-3f);
    // Half of the way from -30 to -1890 is -930, so the wheel stands at -960, the same direction
    // as 120.
    expectSameDirection(wheelAngle(), -30 + (-1890 + 30) * 0.5f, "halfway", 0.1f);
    finishSpin();
    EXPECT_FLOAT_EQ(wheel()._startAngle, -90);
    EXPECT_EQ(text("prizeText"), "10000");
}

TEST_F(FortuneWheelManagerTest, TheTurnButtonFollowsTheTurnsLeft) {
    struct Case {
        int turns;
        bool interactableAtFirst;
        bool interactableAfterSpin;
    };
    for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
        SCOPED_TRACE(c.turns);
        open(c.turns);
        EXPECT_EQ(wheel().TotalTurns, c.turns);
        EXPECT_EQ(text("turns"), std::to_string(c.turns));
        EXPECT_EQ(turnInteractable(), c.interactableAtFirst);

        const float before = store().totalScore;
        // The button is hidden so that the check after the press can see it being shown again.
        if (c.turns == 0) {
            object("turn").setActive(false);
        }
        wheel().TurnWheel();
        EXPECT_TRUE(object("turn").activeSelf()) << "a press without turns shows the button again";
        EXPECT_FALSE(turnInteractable()) << "disabled while it spins, or for good without turns";
        EXPECT_FALSE(object("close").activeSelf()) << "the close button hides at a press";
        EXPECT_EQ(wheel()._isStarted, c.turns > 0);
        EXPECT_EQ(store().TotalSpinTurns, std::max(c.turns - 1, 0)) << "a turn is spent at once";
        EXPECT_EQ(text("turns"), std::to_string(std::max(c.turns - 1, 0)));

        finishSpin();
        EXPECT_EQ(turnInteractable(), c.interactableAfterSpin);
        EXPECT_EQ(object("prize").activeSelf(), c.turns > 0);
        EXPECT_EQ(object("close").activeSelf(), c.turns > 0);
        if (c.turns > 0) {
            EXPECT_EQ(text("coins"), floatType()->format(&store().totalScore));
            // The stop angle is left to chance in this test, so only the lowest and highest prize
            // limit the gain.
            EXPECT_GE(store().totalScore - before, 1000);
            EXPECT_LE(store().totalScore - before, 12000);
        } else {
            EXPECT_EQ(store().totalScore, before) << "nothing is paid without a turn";
        }
        world().destroy(object("store"));  // a fresh scene for the next case
        world().destroy(object("spinPanel"));
        // The next case loads objects with the same ids, so this frame lets the old ones go first.
        runFrames(1);
    }
}

}  // namespace
