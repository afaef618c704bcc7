// The menu's actions that leave the game, and the escaping of mail texts.
#include "shell/system_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/shell_fakes.h"
#include "state/constant.h"
#include "state/settings.h"

namespace Corvane {
namespace {

// Both are std::string so that an input can contain a NUL byte.
struct EscapeCase {
  std::string in;
  std::string out;
};

TEST(EscapeURL, EscapesAsTheMailAppExpects) {
  // Escapes use lower-case hex digits, so "[" with the code 0x5B becomes %5b. Letters, digits and
  // - _ . ~ ( ) * pass unchanged, and a blank becomes %20 and not a plus sign. The input with a
  // NUL gives its length of 3, as it would otherwise end after the "a".
  const EscapeCase cases[] = {
      {"[Tangle Span] - Feedback", "%5bTangle%20Span%5d%20-%20Feedback"},
      {"", ""},
      {"plain-text_1.2~(ok)*", "plain-text_1.2~(ok)*"},
      {" ", "%20"},
      {"\n", "%0a"},
      {"a+b", "a%2bb"},      // a plus sign is not a blank
      {"%20", "%2520"},      // an escape in the input is escaped again
      {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
      {"\t\r\x01\x1f\x7f", "%09%0d%01%1f%7f"},
      {"\xC3\xA9", "%c3%a9"},  // UTF-8 bytes one by one
      {std::string("a\0b", 3), "a%00b"},
      {"&body=x", "%26body%3dx"},  // cannot add a part to the address
  };
  for (const EscapeCase& c : cases) EXPECT_EQ(SystemManager::EscapeURL(c.in), c.out) << c.in;
}

class SystemManagerTest : public ::testing::Test {
 protected:
  SystemManagerTest() {
    ctx.log.toStderr = false;
    ctx.log.Subscribe([this](engine::LogKind, const std::string& line) { log.push_back(line); });
  }

  engine::Context ctx;
  std::vector<std::string> log;
  // Installed before the SystemManager is fetched, and kept as a reference so that tests can
  // change the ids and read what was opened. The context owns the object.
  test::RecordingPlatform& platform = test::UseRecordingPlatform(ctx);
  SystemManager& system = ctx.Get<SystemManager>();
  Settings& settings = ctx.Get<Settings>();
};

TEST_F(SystemManagerTest, FeedbackMailCarriesEscapedSubjectAndOwnerId) {
  platform.packageId = "com.corvane.tanglespan";
  // Chosen to be awkward: left unescaped, the "&" would end the body and begin a further field of
  // the mail address, and the "=" would give that field a value.
  platform.deviceId = "a1 b2&x=y";
  platform.appVersion = "1.2";
  system.Feedback();
  ASSERT_EQ(platform.opened.size(), 1u);
  EXPECT_EQ(platform.opened[0], "mailto:" + Constant::FEEDBACK_EMAIL +
                                    "?subject=%5bTangle%20Span%5d%20-%20Feedback"
                                    "&body=%0aOWNER%20ID%3a%20com.corvane.tanglespan-a1%20b2%26x%3dy-1.2-end.");
}

TEST_F(SystemManagerTest, StoreAndWebActionsOpenTheirAddresses) {
  struct Action {
    std::function<void(SystemManager&)> run;
    std::string url;
    bool marksRated;
  };
  // The order matters: the rows share one preference store and `Rate` leaves its key there, so it
  // has to come last or the rows after it would find the key as well.
  const std::vector<Action> actions = {
      {[](SystemManager& m) { m.More(); }, Constant::MORE_APP_URL, false},
      {[](SystemManager& m) { m.Upgrade(); }, Constant::APP_STORE_URL, false},
      {[](SystemManager& m) { m.Privacy(); }, Constant::PRIVACY_POLICY_URL, false},
      {[](SystemManager& m) { m.Rate(); }, Constant::APP_STORE_URL, true},
  };
  for (const Action& a : actions) {
    platform.opened.clear();
    a.run(system);
    ASSERT_EQ(platform.opened.size(), 1u) << a.url;
    EXPECT_EQ(platform.opened[0], a.url);
    EXPECT_EQ(ctx.prefs->HasKey(Settings::RATED_KEY), a.marksRated) << a.url;
  }
  EXPECT_FALSE(settings.CAN_RATE());
}

TEST_F(SystemManagerTest, ShareOffersTheStorePageAndReusesItsRequest) {
  system.Share();
  // Fatal on failure, because the pointer taken next is compared as proof of reuse, and two null
  // pointers would also be equal.
  ASSERT_TRUE(system._share);
  ShareRequest* first = system._share.get();
  system.Share();
  EXPECT_EQ(system._share.get(), first);
  ASSERT_EQ(platform.shared.size(), 2u);
  // The shared text ends with a blank after the address, and the second share has to send the same
  // text again.
  for (const std::string& text : platform.shared) EXPECT_EQ(text, Constant::APP_STORE_URL + " ");
}

TEST_F(SystemManagerTest, OnlyHttpHttpsAndMailtoAddressesReachThePlatform) {
  struct AddressCase {
    std::string url;
    bool opened;
  };
  // The scheme is compared without regard to case. An allowed scheme is not enough: a blank or
  // line break inside the address, or a missing "//" after "https:", also leads to refusal.
  const AddressCase cases[] = {
      {"https://store.example/app", true},
      {"http://store.example/app", true},
      {"HTTPS://store.example/app", true},
      {"mailto:someone@example.org?subject=x", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;end", false},
      {"market://details?id=x", false},
      {"", false},
      {"https://a.example/x y", false},
      {"https://a.example/\n--x", false},
      {"; rm -rf ~", false},
      {"https:relative", false},
  };
  for (const AddressCase& c : cases) {
    platform.opened.clear();
    EXPECT_EQ(OpenAddress(ctx, c.url), c.opened) << c.url;
    // The recording platform notes every address it receives, even one it then refuses. An empty
    // list therefore shows that the address was stopped before it got that far, which the returned
    // false alone would not.
    EXPECT_EQ(platform.opened.size(), c.opened ? 1u : 0u) << c.url;
  }
}

TEST_F(SystemManagerTest, SafeBackgroundSwitchStoresRunsItsListenersAndLogs) {
  int on = 0, off = 0;
  system.SafeOn.push_back([&on] { ++on; });
  system.SafeOff.push_back([&off] { ++off; });
  // The stored number is the reverse of the argument: false stores 1 and true stores 0. The
  // fallback of -1 would reveal a key that was never written.
  system.SafeBG(false);
  EXPECT_EQ(ctx.prefs->GetInt(Settings::SAFE_BACKGROUND_KEY, -1), 1);
  EXPECT_EQ(log.back(), "Safe BG True");  // the value read back is always true
  system.SafeBG(true);
  EXPECT_EQ(ctx.prefs->GetInt(Settings::SAFE_BACKGROUND_KEY, -1), 0);
  // Checked after one call each way, so each list has run exactly once and neither call has run
  // both.
  EXPECT_EQ(on, 1);
  EXPECT_EQ(off, 1);
}

TEST_F(SystemManagerTest, SafeBackgroundSwitchWithoutListeners) {
  SystemManager& bare = ctx.Get<SystemManager>();
  bare.SafeOn.clear();
  // An empty std::function throws std::bad_function_call when called, so the switch has to skip
  // such an entry. The other list has no entries, and the two calls below cover both.
  bare.SafeOff.push_back(nullptr);
  bare.SafeBG(true);
  bare.SafeBG(false);
  EXPECT_EQ(ctx.prefs->GetInt(Settings::SAFE_BACKGROUND_KEY, -1), 1);
}

}  // namespace
}  // namespace Corvane
