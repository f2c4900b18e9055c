/*
 * Covers the ways a request can end and what its callback sees: abort, disposal, loss of the last
 * reference and normal completion. Abort runs the callback, while disposal in flight does not.
 * Once a request is done, neither changes its result. In-flight tests use /slow, which the server
 * holds back, and poll a few frames before acting.
 */
#include "HttpFixture.h"

using Engine::HttpRequest;

using HttpRequestLifetime = HttpFixture;

TEST_F(HttpRequestLifetime, AbortInFlightEndsAtOnceAndRunsTheCallbackOnce) {
    const auto request = Get("/slow");
    int calls = 0;
    // Runs inside Abort, before it returns; the second Abort and the later polls must not run it
    // again.
    request->SetOnDone([&calls](HttpRequest& done) {
        ++calls;
        EXPECT_EQ(done.Error(), "aborted");
    });
    PollFrames(5);
    // Guards the premise: an abort after completion would test something else.
    ASSERT_FALSE(request->IsDone());

    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "aborted");
    EXPECT_EQ(_client->ActiveCount(), 0u);
    request->Abort();
    PollFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpRequestLifetime, AbortAfterCompletionChangesNothing) {
    const auto request = Get("/ok");
    ASSERT_TRUE(PollUntilDone(*request));
    request->Abort();
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Text(), "hello rooftop");
}

TEST_F(HttpRequestLifetime, DisposeInFlightCancelsWithoutCallbackAndIsSafeTwice) {
    const auto request = Get("/slow");
    int calls = 0;
    request->SetOnDone([&calls](HttpRequest&) { ++calls; });
    PollFrames(5);

    request->Dispose();
    EXPECT_EQ(_client->ActiveCount(), 0u);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "disposed");
    request->Dispose();
    PollFrames(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpRequestLifetime, DisposeAfterCompletionKeepsTheResult) {
    const auto request = Get("/ok");
    ASSERT_TRUE(PollUntilDone(*request));
    request->Dispose();
    request->Dispose();
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Text(), "hello rooftop");
}

TEST_F(HttpRequestLifetime, DroppingTheLastReferenceInFlightCancelsTheTransfer) {
    auto request = Get("/slow");
    PollFrames(5);
    ASSERT_EQ(_client->ActiveCount(), 1u);
    request.reset();
    // No poll in between: dropping the reference alone must remove the transfer from the client.
    EXPECT_EQ(_client->ActiveCount(), 0u);

    // The client goes on serving others.
    const auto next = Get("/ok");
    ASSERT_TRUE(PollUntilDone(*next));
    EXPECT_EQ(next->Text(), "hello rooftop");
}

TEST_F(HttpRequestLifetime, CallbackSetAfterCompletionRunsAtOnce) {
    const auto request = Get("/ok");
    ASSERT_TRUE(PollUntilDone(*request));
    int calls = 0;
    request->SetOnDone([&calls](HttpRequest&) { ++calls; });
    // The callback ran inside SetOnDone, so a late subscriber needs no further poll.
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpRequestLifetime, CallbackMayStartTheNextRequestAndDropItsOwn) {
    auto first = Get("/echo/1");
    std::shared_ptr<HttpRequest> second;
    first->SetOnDone([&](HttpRequest& done) {
        EXPECT_EQ(done.Text(), "echo 1");
        second = Get("/echo/2");
        first.reset();  // the last outside reference; Poll keeps the request alive for the call
    });
    // second stays null until the first callback has run, hence the null check before IsDone.
    ASSERT_TRUE(PollUntil([&] { return second && second->IsDone(); }));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second->Text(), "echo 2");
}

TEST_F(HttpRequestLifetime, CallbackMayAbortAnotherRequestInFlight) {
    const auto slow = Get("/slow");
    const auto fast = Get("/ok");
    // The abort happens while the client is delivering another result, so its set of active
    // requests changes in the middle of a poll.
    fast->SetOnDone([&slow](HttpRequest&) { slow->Abort(); });
    ASSERT_TRUE(PollUntilDone(*fast));
    EXPECT_TRUE(slow->IsDone());
    EXPECT_EQ(slow->Error(), "aborted");
    EXPECT_EQ(_client->ActiveCount(), 0u);
}
