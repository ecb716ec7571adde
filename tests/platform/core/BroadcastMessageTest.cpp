/*
 * Checks which behaviours a broadcast message reaches, what count it returns and what is logged
 * when nobody takes it. The fixture builds one small object tree, and each test sends operation
 * names into it and compares the result with the counters the behaviours keep. A message is
 * matched by the name registered for the type, so the strings sent must agree with that
 * registration.
 */
#include <string>

#include "EngineFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {
namespace {

class MessageTaker : public Behaviour {
  public:
    int taken = 0;
    int given = 0;
    void take() { ++taken; }
    void takeValue(int value) { given = value; }
};

REGISTER_TYPE(MessageTaker) {
    type.operation("take", &MessageTaker::take).operation("takeValue", &MessageTaker::takeValue);
}

// A root with a child and a grandchild that take the message, an inactive child and a disabled behaviour
// that do not, and a behaviour with no such operation.
class BroadcastMessage : public testing::EngineFixture {
  protected:
    // The references are bound in the order the members are declared, so root_ must stay first:
    // the others hang off it. disabled_ is a second taker on the root itself, which shows that
    // being disabled counts per component and not per object.
    BroadcastMessage()
        : root_(world().create("root")),
          rootTaker_(root_.addComponent<MessageTaker>()),
          child_(world().create("child", &root_.transform()).addComponent<MessageTaker>()),
          grandchild_(world().create("grandchild", &child_.transform()).addComponent<MessageTaker>()),
          hidden_(world().create("hidden", &root_.transform()).addComponent<MessageTaker>()),
          disabled_(root_.addComponent<MessageTaker>()) {
        hidden_.gameObject().setActive(false);
        disabled_.setEnabled(false);
        root_.addComponent<Behaviour>();
    }

    GameObject& root_;
    MessageTaker& rootTaker_;
    MessageTaker& child_;
    MessageTaker& grandchild_;
    MessageTaker& hidden_;
    MessageTaker& disabled_;
};

TEST_F(BroadcastMessage, ReachesEveryEnabledTakerInTheActiveTreeOnce) {
    EXPECT_EQ(root_.broadcastMessage("take"), 3);
    EXPECT_EQ(rootTaker_.taken, 1);
    EXPECT_EQ(child_.taken, 1);
    EXPECT_EQ(grandchild_.taken, 1);
    EXPECT_EQ(hidden_.taken, 0);
    EXPECT_EQ(disabled_.taken, 0);
    // The child and its grandchild make 2; the root's counter stays at 1 because the message does
    // not travel upwards.
    EXPECT_EQ(child_.gameObject().broadcastMessage("take"), 2) << "only below the object it is sent to";
    EXPECT_EQ(rootTaker_.taken, 1);
    EXPECT_TRUE(logText().empty()) << logText();
}

TEST_F(BroadcastMessage, AMessageNobodyTakesIsSaidOnce) {
    for (const char* message : {"nobodyHasThis", "takeValue"}) {
        SCOPED_TRACE(message);
        // Without this, lines from the first message would still be in the log text shown for the
        // second.
        clearLog();
        EXPECT_EQ(root_.broadcastMessage(message), 0);
        EXPECT_EQ(Log::capture().count(std::string("no behaviour took the message \"") + message), 1u)
            << logText();
    }
    EXPECT_EQ(rootTaker_.given, 0) << "an operation that wants an argument is no taker";
}

}  // namespace
}  // namespace platform
