// Web requests against real servers on the loopback interface.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Net/HttpSystem.h"
#include "Net/Url.h"
#include "Net/WebRequest.h"
#include "Platform/LoopbackServer.h"
#include "Platform/TestWorld.h"

namespace engine::testing {
namespace {

using namespace std::chrono_literals;

// Frames until `done` holds, waiting for the network between frames; false after a few seconds.
bool FramesUntil(TestWorld& world, const std::function<bool()>& done) {
    // At most 500 rounds of 10 ms, so about 5 s of sleeping plus the frames' own time. The
    // condition is asked before each frame, so one that already holds runs no frame.
    for (int i = 0; i < 500 && !done(); ++i) {
        world.Frames(1);
        std::this_thread::sleep_for(10ms);
    }
    // Asked once more because the loop can stop on its count right after the frame that fulfilled
    // the condition.
    return done();
}

bool FramesUntilDone(TestWorld& world, const WebRequest& request) {
    return FramesUntil(world, [&] { return request.isDone(); });
}

TEST(Http, PostAndGetCarryTheirMethodPathHeadersAndBodyAndGetTheAnswer) {
    // Declared before the world, so it is destroyed after it.
    LoopbackServer server;
    server.AnswerWith(200, R"({"data":1})");
    TestWorld world;
    auto post = WebRequest::Post(server.origin() + "/v6/analytics/session?x=1", R"({"a":"é"})");
    post->SetRequestHeader("Content-Type", "application/json");
    post->SendWebRequest();
    auto get = WebRequest::Get(server.origin() + "/v6/ads/request");
    get->SendWebRequest();

    ASSERT_TRUE(FramesUntilDone(world, *post));
    ASSERT_TRUE(FramesUntilDone(world, *get));
    // A local copy, which the swap below can reorder.
    auto received = server.received();
    ASSERT_EQ(received.size(), 2u);
    // The two travel on connections of their own, so either may arrive first.
    if (received[0].method != "POST") std::swap(received[0], received[1]);
    EXPECT_EQ(received[0].method, "POST");
    // The query is not part of the recorded path: ?x=1 was sent but is missing here.
    EXPECT_EQ(received[0].path, "/v6/analytics/session");
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(received[0].body, R"({"a":"é"})");
    EXPECT_EQ(received[1].method, "GET");
    EXPECT_EQ(received[1].path, "/v6/ads/request");
    EXPECT_EQ(post->result(), WebRequest::Result::Success);
    EXPECT_EQ(post->responseCode(), 200);
    EXPECT_EQ(post->text(), R"({"data":1})");
    EXPECT_EQ(post->error(), "");
}

TEST(Http, AFrameNeverWaitsForTheServer) {
    LoopbackServer server;
    server.Hold();
    TestWorld world;
    auto request = WebRequest::Get(server.origin() + "/slow");
    request->SendWebRequest();
    // Waits until the request has reached the server, so the frames below run while its answer is
    // being held back.
    ASSERT_TRUE(FramesUntil(world, [&] { return !server.received().empty(); }));
    // Release comes later on this same thread, so a frame that waited for the answer would not
    // return.
    world.Frames(3);
    EXPECT_FALSE(request->isDone());
    server.Release();
    EXPECT_TRUE(FramesUntilDone(world, *request));
}

// One row of the failure table. The name also selects, in the test body, which server the request
// goes to and how that server behaves.
struct FailureCase {
    std::string name;
    WebRequest::Result result;
    long responseCode;
    // Searched for as a substring. An empty part is found in any text, so the Garbage row leaves
    // the wording open, and a missing first letter accepts either capitalisation.
    std::string errorPart;
};

class HttpFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(HttpFailure, EndsDoneWithItsErrorAndNeverStalls) {
    const FailureCase& c = GetParam();
    LoopbackServer server;
    GarbageServer garbage;
    std::string url;
    if (c.name == "Dead") url = DeadOrigin() + "/x";
    if (c.name == "Garbage") url = garbage.origin() + "/x";
    if (c.name == "Status500") {
        server.AnswerWith(500, "oops");
        url = server.origin() + "/x";
    }
    // A copy, since auto drops the reference; the settings are shared by the whole process and the
    // Slow case changes them.
    const auto previous = HttpSystem::settings();
    if (c.name == "Slow") {
        server.Hold();
        HttpSystem::settings().totalTimeout = 200ms;
        url = server.origin() + "/x";
    }
    TestWorld world;
    auto request = WebRequest::Post(url, "{}");
    request->SendWebRequest();
    const bool done = FramesUntilDone(world, *request);
    // Restored ahead of the ASSERT, which returns from the test when it fails and would leave the
    // 200 ms timeout to the tests that follow.
    HttpSystem::settings() = previous;
    ASSERT_TRUE(done);
    EXPECT_EQ(request->result(), c.result);
    EXPECT_EQ(request->responseCode(), c.responseCode);
    EXPECT_NE(request->error().find(c.errorPart), std::string::npos) << request->error();
}

INSTANTIATE_TEST_SUITE_P(
    Servers, HttpFailure,
    ::testing::Values(FailureCase{"Dead", WebRequest::Result::ConnectionError, 0, "onnect"},
                      FailureCase{"Garbage", WebRequest::Result::ConnectionError, 0, ""},
                      FailureCase{"Status500", WebRequest::Result::ProtocolError, 500, "HTTP error 500"},
                      FailureCase{"Slow", WebRequest::Result::ConnectionError, 0, "imed out"}),
    CaseName{});

TEST(Http, RedirectsAreFollowedWithinTheirBoundAndAPostStaysAPost) {
    struct Case {
        int status;
        std::string location;  // from the server's origin; empty: none
        WebRequest::Result result;
        std::string secondMethod;  // of the request at /new; empty: none was made
    };
    // For a POST that is redirected, 303 alone turns the second request into a GET. Without a
    // location the redirect status itself is the final answer, a protocol error; a loop or a
    // scheme other than HTTP ends as a connection error.
    const Case cases[] = {
        {301, "/new", WebRequest::Result::Success, "POST"},
        {302, "/new", WebRequest::Result::Success, "POST"},
        {307, "/new", WebRequest::Result::Success, "POST"},
        {308, "/new", WebRequest::Result::Success, "POST"},
        {303, "/new", WebRequest::Result::Success, "GET"},
        {302, "", WebRequest::Result::ProtocolError, ""},
        {300, "", WebRequest::Result::ProtocolError, ""},
        {304, "", WebRequest::Result::ProtocolError, ""},
        {301, "/old", WebRequest::Result::ConnectionError, ""},  // to itself, until the bound
        {307, "ftp://127.0.0.1/new", WebRequest::Result::ConnectionError, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.location);
        LoopbackServer server;
        server.AnswerWith(200, "moved here");
        const bool local = c.location.starts_with("/");
        // A location beginning with a slash becomes an absolute URL on this server; the ftp one
        // and the empty one are passed on unchanged.
        server.Redirect("/old", c.status, local ? server.origin() + c.location : c.location);
        TestWorld world;
        auto request = WebRequest::Post(server.origin() + "/old", R"({"session":1})");
        request->SetRequestHeader("Content-Type", "application/json");
        request->SendWebRequest();
        ASSERT_TRUE(FramesUntilDone(world, *request));
        EXPECT_EQ(request->result(), c.result) << request->error();
        const auto received = server.received();
        if (c.result == WebRequest::Result::Success) {
            EXPECT_EQ(request->text(), "moved here");
            ASSERT_EQ(received.size(), 2u);
            EXPECT_EQ(received[1].path, "/new");
            EXPECT_EQ(received[1].method, c.secondMethod);
            // The body is sent again along with a repeated POST and dropped when the method
            // becomes GET.
            EXPECT_EQ(received[1].body, c.secondMethod == "POST" ? R"({"session":1})" : "");
        } else if (c.location.empty()) {
            EXPECT_EQ(request->responseCode(), c.status);
            EXPECT_EQ(received.size(), 1u);
        } else if (local) {
            // The first request plus one for each redirect followed: a bound of 5 would give 6
            // requests to /old. The ftp row has no count checked.
            EXPECT_EQ(received.size(), 1u + static_cast<size_t>(HttpSystem::settings().maxRedirects));
        }
    }
}

TEST(Http, AHungServerHoldsOnlyTheCappedTransfersAndTheRestWaitTheirTurn) {
    HungServer hung;
    const auto previous = HttpSystem::settings();
    // Short, because the hung server never answers and each transfer here ends by running out of
    // time.
    HttpSystem::settings().totalTimeout = 300ms;
    TestWorld world;
    auto post = [&] {
        auto request = WebRequest::Post(hung.origin() + "/v6/analytics/session", "{}");
        request->SendWebRequest();
        return request;
    };
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 10; ++i) requests.push_back(post());
    // The ten requests must outnumber this cap, or nothing would be queued and the checks below
    // would lose their meaning.
    const auto cap = static_cast<size_t>(HttpSystem::settings().maxTransfersPerHost);
    EXPECT_TRUE(FramesUntil(world, [&] { return hung.accepted() == cap; }));
    // Gives a queued transfer several frames in which it could wrongly connect.
    world.Frames(5);
    EXPECT_EQ(hung.accepted(), cap) << "the others are queued, not connected";
    // Queued transfers count as in flight too, so the number is all ten and not the cap.
    EXPECT_EQ(world.world().System<HttpSystem>().inFlight(), requests.size());
    // The time in the queue counts against each transfer's bound, so none waits for ever.
    EXPECT_TRUE(FramesUntil(world, [&] {
        return std::ranges::all_of(requests, [](const auto& request) { return request->isDone(); });
    }));
    EXPECT_EQ(requests.back()->result(), WebRequest::Result::ConnectionError);
    // accepted() is a running total. It is still at the cap after every request has ended, so the
    // queued ones timed out without having connected.
    EXPECT_EQ(hung.accepted(), cap);
    const auto next = post();
    // The earlier transfers have ended, so this one connects at once and raises the total by one.
    EXPECT_TRUE(FramesUntil(world, [&] { return hung.accepted() == cap + 1; })) << "a freed place is taken";
    EXPECT_TRUE(FramesUntilDone(world, *next));
    HttpSystem::settings() = previous;
}

TEST(Http, FinishPendingWaitsForTheLastTransfersWithinItsBound) {
    LoopbackServer server;
    TestWorld world;
    auto request = WebRequest::Post(server.origin() + "/last", "{}");
    request->SendWebRequest();
    // No frame runs between sending and this call, so the call itself has to carry the transfer to
    // its end.
    world.world().System<HttpSystem>().FinishPending(5s);
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(server.received().size(), 1u);

    server.Hold();
    auto held = WebRequest::Get(server.origin() + "/held");
    held->SendWebRequest();
    // The server holds its answer, so the 100 ms run out and the call returns with the request
    // still open.
    world.world().System<HttpSystem>().FinishPending(100ms);
    EXPECT_FALSE(held->isDone());
}

TEST(Url, EscapeKeepsEveryValueOneQueryValue) {
    EXPECT_EQ(Url::Escape("1-control"), "1-control");
    // A space becomes %20 rather than a plus sign, and the characters that would end or split a
    // query value are all encoded.
    EXPECT_EQ(Url::Escape("a&b=c d?#/"), "a%26b%3Dc%20d%3F%23%2F");
    EXPECT_EQ(Url::Escape(""), "");
}

TEST(Url, WithOriginReplacesSchemeHostAndPortAndKeepsThePath) {
    EXPECT_EQ(Url::WithOrigin("https://games.example.com/v", "http://127.0.0.1:8080"),
              "http://127.0.0.1:8080/v");
    // The old port 444 goes with the old origin, and the trailing slash of the new one does not
    // double the slash of the path.
    EXPECT_EQ(Url::WithOrigin("https://games.example.com:444/api/v", "https://other.example/"),
              "https://other.example/api/v");
    // One character over the 63 that DNS allows in a label.
    const std::string longLabel = "http://" + std::string(64, 'a') + ".example";
    // 250 characters plus .com make 254, one over the longest host name; its first label is too
    // long as well.
    const std::string longName = "http://" + std::string(250, 'a') + ".com";
    // A new origin must be http or https with a valid host and port and nothing after them but a
    // lone slash. The c_str() calls give the braced list a single element type.
    for (const std::string bad : {"ftp://127.0.0.1", "http://127.0.0.1/path", "http://h/?q=1", "not a url",
                                  "", "http://127.0.0.1:0", longLabel.c_str(), longName.c_str()}) {
        EXPECT_FALSE(Url::WithOrigin("https://games.example.com/v", bad)) << bad;
    }
    // 63 + 1 + 63 + 1 + 63 + 1 + 61 = 253, with each label within 63, so this host sits exactly on
    // both limits.
    const std::string longest = std::string(63, 'a') + "." + std::string(63, 'b') + "." +
                                std::string(63, 'c') + "." + std::string(61, 'd');  // 253 characters
    // 65535 is the highest port there is, so the upper end of the port range is covered too.
    EXPECT_TRUE(Url::WithOrigin("https://games.example.com/v", "http://" + longest + ":65535"));
}

}  // namespace
}  // namespace engine::testing
