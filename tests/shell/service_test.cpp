// The version sync: the reply handler on texts of every shape, and whole starts of the
// game against a small HTTP server that the test runs on 127.0.0.1.
#include "shell/service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/http.h"
#include "platform/desktop/curl_http.h"
#include "shell/popup_hub.h"
#include "shell/shell_fakes.h"
#include "state/constant.h"
#include "state/settings.h"
#include "support/local_http_server.h"

namespace Corvane {
namespace {

using namespace std::chrono_literals;
using test_support::Answer;
using test_support::LocalHttpServer;

// Content-Length is counted from the body, so a reply built here is consistent with itself. With
// `withLength` false, only the closing of the connection tells the client where the body ends.
std::string HttpReply(const std::string& body, bool withLength = true, const std::string& status = "200 OK") {
  std::string head = "HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Type: application/json\r\n";
  if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return head + "\r\n" + body;
}

// The server's address for the version sync.
std::string SyncUrl(const LocalHttpServer& server) { return server.Url("/api/v2/sync-data"); }

// ---- the reply handler on its own ----

class ReplyHandlerTest : public ::testing::Test {
 protected:
  ReplyHandlerTest() { ctx.log.toStderr = false; }
  // Declared before the two references because members are initialised in this order and both are
  // fetched from it.
  engine::Context ctx;
  iService& service = ctx.Get<iService>();
  Settings& settings = ctx.Get<Settings>();
};

// `text` is a std::string rather than a C string so that a case can hold a NUL byte or a very long
// body.
struct ReplyCase {
  const char* name;
  std::string text;
  const char* stored;  // the version stored, or null when nothing may be stored
};

// The standard fixes the output of mt19937 for a given seed, so the same seed gives the same bytes
// on every machine and a failure can be repeated. Only the low 8 bits of each draw are kept.
std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 gen(seed);
  std::string out(count, '\0');
  for (char& c : out) c = static_cast<char>(gen() & 0xFF);
  return out;
}

TEST_F(ReplyHandlerTest, StoresOnlyATextVersionOfAJsonObject) {
  // The padding alone has kMaxBodyBytes characters and the JSON around it adds 26 more, so the
  // text is just past the limit. It is otherwise a valid object with a good version, which leaves
  // its size as the only ground for refusal.
  const std::string big = "{\"version\":\"1.3\",\"pad\":\"" + std::string(engine::HttpClient::kMaxBodyBytes, 'x') + "\"}";
  // The NUL case passes its length of 18 explicitly; built from the bare literal, the string would
  // stop after the 15 characters before the NUL and merely repeat a cut-off reply.
  const ReplyCase cases[] = {
      {"plain", R"({"version":"1.3"})", "1.3"},
      {"other members", R"({"id":7,"version":"2.0.1","notes":[1,{"a":null}]})", "2.0.1"},
      {"four parts", R"({"version":"1.2.3.4"})", "1.2.3.4"},
      {"blanks around", " \n{ \"version\" : \"1.4\" }\n", "1.4"},
      {"empty", "", nullptr},
      {"no version", R"({"name":"Tangle Span"})", nullptr},
      {"other case", R"({"Version":"1.3"})", nullptr},
      {"number", R"({"version":1.3})", nullptr},
      {"null", R"({"version":null})", nullptr},
      {"object", R"({"version":{"v":"1.3"}})", nullptr},
      {"array", R"(["version","1.3"])", nullptr},
      {"bare text", R"("1.3")", nullptr},
      {"not a version number", R"({"version":"latest"})", nullptr},
      {"one part", R"({"version":"2"})", nullptr},
      {"negative", R"({"version":"-1.3"})", nullptr},
      {"too large a part", R"({"version":"1.99999999999"})", nullptr},
      {"cut off", R"({"version":"1.3")", nullptr},
      {"trailing text", R"({"version":"1.3"} trailing)", nullptr},
      {"not JSON", "<html>503 Service Unavailable</html>", nullptr},
      {"NUL inside", std::string("{\"version\":\"1.3\0\"}", 18), nullptr},
      {"bad UTF-8", "{\"version\":\"1.3\xff\"}", nullptr},
      {"over 64 KiB", big, nullptr},
      {"deeply nested", std::string(60000, '[') + std::string(60000, ']'), nullptr},
      {"random bytes", RandomBytes(4096, 7), nullptr},
  };
  for (const ReplyCase& c : cases) {
    // A new context for each row keeps a version stored by an earlier row from deciding the key
    // checks of a later one.
    engine::Context fresh;
    fresh.log.toStderr = false;
    int lines = 0;
    fresh.log.Subscribe([&lines](engine::LogKind, const std::string&) { ++lines; });
    Settings& s = fresh.Get<Settings>();
    bool stored = fresh.Get<iService>().HandleReply(c.text);
    EXPECT_EQ(stored, c.stored != nullptr) << c.name;
    if (c.stored) {
      EXPECT_EQ(s.LAST_VERSION(), c.stored) << c.name;
      // An accepted reply writes both keys and a refused one writes neither. The second key
      // matters as much as the version: a refused reply that left it behind could hold back the
      // next request.
      EXPECT_TRUE(fresh.prefs->HasKey(Settings::CAN_SYNC_DATA_KEY)) << c.name;
    } else {
      EXPECT_FALSE(fresh.prefs->HasKey(Settings::LAST_VERSION_KEY)) << c.name;
      EXPECT_FALSE(fresh.prefs->HasKey(Settings::CAN_SYNC_DATA_KEY)) << c.name;
      EXPECT_GE(lines, 1) << c.name << ": a refused reply leaves a log line";
    }
  }
}

TEST_F(ReplyHandlerTest, LoggedReplyIsShortAndPrintable) {
  std::vector<std::string> lines;
  ctx.log.Subscribe([&lines](engine::LogKind, const std::string& line) { lines.push_back(line); });
  // The text opens with a terminal control sequence and goes on with 5000 random bytes, so both
  // the escaping and the shortening have work to do.
  service.HandleReply("\x1b[2J" + RandomBytes(5000, 3));
  // Fatal on failure, because `lines[0]` is read below and the loop would pass on an empty list.
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    EXPECT_LT(line.size(), 1200u);
    // The cast through unsigned char prints a byte such as 0xC3 as 195; where char is signed it
    // would show as a negative number.
    for (char c : line) EXPECT_TRUE(c >= 32 && c < 127) << "byte " << static_cast<int>(static_cast<unsigned char>(c));
  }
  // `rfind(text, 0) == 0` asks whether the line begins with the text. The ESC byte has to appear
  // as the four characters \x1b while the printable [2J after it stays as it is.
  EXPECT_EQ(lines[0].rfind("Respone id=" + Constant::GAME_HASH_ID + "&os=android \\x1b[2J", 0), 0u) << lines[0];
}

TEST_F(ReplyHandlerTest, QueryAndAddress) {
  EXPECT_EQ(iService::Query(), "id=" + Constant::GAME_HASH_ID + "&os=android");
  EXPECT_EQ(service.RequestUrl(), Constant::API_FIRST_LOADING + "?" + iService::Query());
  // Replacing the address must not drop the query: it is joined on in the same way as for the
  // built-in address.
  service.syncUrl = "http://127.0.0.1:9/x";
  EXPECT_EQ(service.RequestUrl(), "http://127.0.0.1:9/x?" + iService::Query());
}

// ---- whole starts against the local server ----

// Runs starts of the game one after another on one preference store and one clock.
class VersionSyncTest : public ::testing::Test {
 protected:
  VersionSyncTest() {
    // libcurl can take a proxy from environment variables such as http_proxy, and a request sent
    // through one might never reach a server on 127.0.0.1.
    test_support::BypassProxyForLoopback();
  }

  struct StartOutcome {
    bool requested = false;  // the server saw a request
    bool offered = false;    // the upgrade offer opened
    std::vector<std::string> log;
  };

  // One start of the game: the service's first frame, then frames until its reply (if
  // any) was handled.
  StartOutcome Start(LocalHttpServer& server, double timeout = 5.0) {
    StartOutcome outcome;
    engine::Context ctx;
    ctx.log.toStderr = false;
    // The callback keeps a reference to `outcome`, which is declared before `ctx` and therefore
    // outlives it, even for lines logged while the context is torn down.
    ctx.log.Subscribe([&outcome](engine::LogKind, const std::string& line) { outcome.log.push_back(line); });
    // The store is handed over before Settings or the service is fetched, so they work on the
    // values of the previous start. Until it is moved back below, `store_` is null and `Stored`
    // must not be called.
    ctx.prefs = std::move(store_);
    ctx.http = platform_desktop::MakeCurlHttpClient();
    test::UseRecordingPlatform(ctx).appVersion = appVersion;
    // Reads the fixture's clock at each call instead of copying a time, so a later `Advance` takes
    // effect.
    ctx.Get<Settings>().clock = [this] { return clock.now; };
    engine::Popup& offer = test::MakeBarePopup(ctx, "Upgrade");
    ctx.Get<iPopup>()._upgradePopup = &offer;
    iService& service = ctx.Get<iService>();
    // Address and timeout have to be in place before the first frame, which is when the request
    // may go out.
    service.syncUrl = SyncUrl(server);
    service.timeoutSeconds = timeout;

    // The server lives through several starts and its count keeps growing, so only a rise during
    // this start shows that this start asked.
    int before = server.Requests();
    ctx.scene.Canvas().AddChild("Service").AddBehaviour<ServiceStart>(ctx);
    ctx.Step(1.0f / 60.0f);  // the first frame
    // Read before the loop that waits for the reply, so it tells what the first frame decided from
    // the version already stored.
    outcome.offered = offer.IsOpen();
    // A generous guard only: every reply ends far sooner (answer, refusal or timeout).
    auto limit = std::chrono::steady_clock::now() + 30s;
    // Stepping lets the context deliver the reply, and the short sleep gives the real network time
    // to work. When no request was sent, nothing is pending and the loop ends at once.
    while (service.Pending() && std::chrono::steady_clock::now() < limit) {
      ctx.Step(1.0f / 60.0f);
      std::this_thread::sleep_for(2ms);
    }
    // A non-fatal check, so that even after a hang the store is still moved back for the checks
    // that follow.
    EXPECT_FALSE(service.Pending()) << "the reply never came back";
    outcome.requested = server.Requests() > before;
    // Without this the preferences would die with the context, and the next start would receive a
    // null store.
    store_ = std::move(ctx.prefs);
    return outcome;
  }

  // The fallback text tells a missing key from a key that holds an empty string.
  std::string Stored(const char* key) { return store_->GetString(key, "<absent>"); }

  std::unique_ptr<engine::PreferenceStore> store_ = engine::MakeMemoryPreferences();
  test::ManualClock clock;
  // The installed version that the server's answers are measured against: 1.3 is newer, 1.2 is
  // equal.
  std::string appVersion = "1.2";
};

TEST_F(VersionSyncTest, SendsTheGameIdAndOs) {
  LocalHttpServer server({Answer::Mode::Send, HttpReply(R"({"version":"1.2"})")});
  Start(server);
  EXPECT_EQ(server.Last().RequestLine(), "GET /api/v2/sync-data?id=" + Constant::GAME_HASH_ID + "&os=android HTTP/1.1");
}

TEST_F(VersionSyncTest, NewerVersionIsOfferedOnlyOnALaterStart) {
  LocalHttpServer server({Answer::Mode::Send, HttpReply(R"({"version":"1.3"})")});
  StartOutcome first = Start(server);
  EXPECT_TRUE(first.requested);
  EXPECT_FALSE(first.offered) << "judged on the version stored before the answer";
  EXPECT_EQ(Stored(Settings::LAST_VERSION_KEY), "1.3");

  // Still inside the day that began with the first answer, although 1.3 is already stored and
  // newer than 1.2.
  clock.Advance(23h);
  StartOutcome soon = Start(server);
  EXPECT_FALSE(soon.requested) << "answered less than a day ago";
  EXPECT_FALSE(soon.offered) << "the offer is judged only in runs that send the request";

  // 23 h + 1 h is exactly 24 h after the first answer, so a full day is enough and need not be
  // exceeded.
  clock.Advance(1h);
  StartOutcome dayLater = Start(server);
  EXPECT_TRUE(dayLater.requested);
  EXPECT_TRUE(dayLater.offered);

  // The previous start got an answer too, which began a new day. The next start must therefore lie
  // at least 24 h later to send a request, and without a request there would be no offer.
  clock.Advance(24h + 1min);
  EXPECT_TRUE(Start(server).offered) << "more than 12 hours since it was shown";
}

TEST_F(VersionSyncTest, EqualVersionIsStoredAndNeverOffered) {
  LocalHttpServer server({Answer::Mode::Send, HttpReply(R"({"version":"1.2"})")});
  // The first round has no stored version to compare; the later two compare the stored 1.2 with
  // the installed 1.2. The steps of exactly 24 h let each round send its request.
  for (int day = 0; day < 3; ++day) {
    StartOutcome start = Start(server);
    EXPECT_TRUE(start.requested) << day;
    EXPECT_FALSE(start.offered) << day;
    clock.Advance(24h);
  }
  EXPECT_EQ(Stored(Settings::LAST_VERSION_KEY), "1.2");
}

TEST_F(VersionSyncTest, ReplyWithoutVersionStoresNothingAndTheNextStartAsksAgain) {
  LocalHttpServer server({Answer::Mode::Send, HttpReply(R"({"latest":"1.3"})")});
  EXPECT_TRUE(Start(server).requested);
  EXPECT_EQ(Stored(Settings::LAST_VERSION_KEY), "<absent>");
  EXPECT_EQ(Stored(Settings::CAN_SYNC_DATA_KEY), "<absent>");
  // One minute is far less than the day an accepted answer would impose, so the second request
  // shows that a useless reply does not start the wait.
  clock.Advance(1min);
  EXPECT_TRUE(Start(server).requested);
}

TEST_F(VersionSyncTest, NoNetworkLogsOneLineAndPlaysOn) {
  std::string closedUrl;
  {
    // Used only to obtain a port that was just in use. The address is copied while the server
    // lives, and the end of the block destroys it, so nobody should be answering there when the
    // sync runs.
    LocalHttpServer gone({Answer::Mode::Send, ""});
    closedUrl = SyncUrl(gone);
  }
  engine::Context ctx;
  ctx.log.toStderr = false;
  std::vector<std::string> lines;
  ctx.log.Subscribe([&lines](engine::LogKind, const std::string& line) { lines.push_back(line); });
  ctx.http = platform_desktop::MakeCurlHttpClient();
  iService& service = ctx.Get<iService>();
  service.syncUrl = closedUrl;
  // Calls the sync directly, with no first-frame behaviour in between, so this test does not
  // depend on when a start decides to ask.
  service.Sync();
  auto limit = std::chrono::steady_clock::now() + 30s;
  while (service.Pending() && std::chrono::steady_clock::now() < limit) {
    ctx.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(2ms);
  }
  int failures = 0;
  // Counts only lines with this beginning; other log lines are allowed, but the failure must be
  // reported exactly once.
  for (const std::string& line : lines) failures += line.rfind("Version sync got no answer", 0) == 0 ? 1 : 0;
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(ctx.prefs->HasKey(Settings::LAST_VERSION_KEY));
  EXPECT_FALSE(ctx.prefs->HasKey(Settings::CAN_SYNC_DATA_KEY));
}

struct BadServerCase {
  const char* name;
  Answer answer;
  // In seconds. A server that stalls makes the test wait this out, so those cases use 0.5.
  double timeout;
};

class BadServerTest : public VersionSyncTest, public ::testing::WithParamInterface<BadServerCase> {};

TEST_P(BadServerTest, ChangesNothingStored) {
  LocalHttpServer server(GetParam().answer);
  StartOutcome start = Start(server, GetParam().timeout);
  // Shows that the server was really reached; otherwise the missing keys below could come from a
  // failed connection instead of a refused reply.
  EXPECT_TRUE(start.requested);
  EXPECT_EQ(Stored(Settings::LAST_VERSION_KEY), "<absent>");
  EXPECT_EQ(Stored(Settings::CAN_SYNC_DATA_KEY), "<absent>");
  EXPECT_FALSE(start.offered);
}

// A well-formed reply with a good version, so it would be stored if its size were not checked.
// Here the header already announces the excess.
std::string OversizedReply() {
  return HttpReply("{\"version\":\"1.3\",\"pad\":\"" + std::string(engine::HttpClient::kMaxBodyBytes + 100, 'x') + "\"}");
}
// Nothing announces the size here, so the excess can be noticed only by counting the bytes as they
// arrive.
std::string OversizedReplyWithoutLength() {
  return HttpReply("{\"version\":\"1.3\",\"pad\":\"" + std::string(engine::HttpClient::kMaxBodyBytes + 100, 'x') + "\"}",
                   false);
}

// `StopsHalfway` promises 100 bytes and sends 16, so the body is incomplete however long the
// client waits. The case names become part of the test names, for which GoogleTest accepts no
// blanks or punctuation such as hyphens.
INSTANTIATE_TEST_SUITE_P(
    Replies, BadServerTest,
    ::testing::Values(BadServerCase{"NeverAnswers", {Answer::Mode::Hold, ""}, 0.5},
                      BadServerCase{"StopsHalfway",
                                    {Answer::Mode::SendThenHold,
                                     "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"version\":\"1.3\""},
                                    0.5},
                      BadServerCase{"NeverEnds",
                                    {Answer::Mode::Stream, "HTTP/1.1 200 OK\r\n\r\n{\"version\":\"1.3\",\"pad\":\""},
                                    5.0},
                      BadServerCase{"Over64KiB", {Answer::Mode::Send, OversizedReply()}, 5.0},
                      BadServerCase{"Over64KiBWithoutLength", {Answer::Mode::Send, OversizedReplyWithoutLength()}, 5.0},
                      BadServerCase{"RandomBytes", {Answer::Mode::Send, HttpReply(RandomBytes(3000, 11))}, 5.0},
                      BadServerCase{"NotJson", {Answer::Mode::Send, HttpReply("version=1.3")}, 5.0},
                      BadServerCase{"WrongType", {Answer::Mode::Send, HttpReply(R"({"version":[1,3]})")}, 5.0},
                      // A version inside an error page or a redirect is not the latest version.
                      BadServerCase{"Status500", {Answer::Mode::Send, HttpReply(R"({"version":"1.3"})", true, "500 Internal Server Error")}, 5.0},
                      BadServerCase{"Status404", {Answer::Mode::Send, HttpReply(R"({"version":"1.3"})", true, "404 Not Found")}, 5.0},
                      BadServerCase{"Status301", {Answer::Mode::Send, HttpReply(R"({"version":"1.3"})", true, "301 Moved Permanently")}, 5.0}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Corvane
