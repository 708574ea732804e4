// Claims of a program's running instance on a real X server, as starts of
// the program make them one after another or at the same moment, and what
// the window manager is asked for on a later start's behalf.

#include "framework/ui/qt/X11RunningInstance.h"
#include "framework/ui/qt/X11Support.h"
#include "tests/ui/x11/XvfbDisplay.h"

#include <QCoreApplication>
#include <QTest>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <latch>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using fw::ui::X11RunningInstance;
using Outcome = X11RunningInstance::Outcome;

// One X server for the whole run.
class X11Server : public ::testing::Environment {
public:
    void SetUp() override
    {
        display_ = std::make_unique<XvfbDisplay>();
        // Where no authority file is named, libXau works out its name in a
        // buffer of its own that threads share; the server asks for none.
        ::setenv("XAUTHORITY", "/dev/null", 1);
    }
    void TearDown() override { display_.reset(); }

    static const char* display() { return display_->name().c_str(); }

private:
    static inline std::unique_ptr<XvfbDisplay> display_;
};

X11RunningInstance::Claim claim(std::string_view program, std::optional<uint32_t> userTime = std::nullopt)
{
    return X11RunningInstance::claim(X11Server::display(), program, userTime);
}

// A claimed instance that counts the requests to come forward, and hands
// out the window it was given as its main window.
struct Watched {
    explicit Watched(std::unique_ptr<X11RunningInstance> claimed, uint32_t main = 0) : instance(std::move(claimed))
    {
        instance->watch([this, main] {
            ++requests;
            return main;
        });
    }
    std::unique_ptr<X11RunningInstance> instance;
    int requests = 0;
};

// Runs the event loop until count requests have come, and a while longer
// for any that should not have.
int requestsAfterWaitingFor(const Watched& watched, int count)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.requests >= count; }, 5000));
    QTest::qWait(100);
    return watched.requests;
}

TEST(RunningInstanceTest, ALaterClaimFindsTheFirstAndAsksItOnce)
{
    X11RunningInstance::Claim first = claim("palette");
    ASSERT_EQ(first.outcome, Outcome::Claimed);
    ASSERT_TRUE(first.instance);
    Watched running(std::move(first.instance));

    X11RunningInstance::Claim second = claim("palette");
    EXPECT_EQ(second.outcome, Outcome::AlreadyRunning);
    EXPECT_FALSE(second.instance);
    EXPECT_EQ(requestsAfterWaitingFor(running, 1), 1);
}

// A program still starting answers at once, and comes forward once its
// event loop runs.
TEST(RunningInstanceTest, ARequestBeforeWatchingIsAnsweredAndKept)
{
    X11RunningInstance::Claim first = claim("starting");
    ASSERT_EQ(first.outcome, Outcome::Claimed);
    EXPECT_EQ(claim("starting").outcome, Outcome::AlreadyRunning);
    Watched running(std::move(first.instance));
    EXPECT_EQ(requestsAfterWaitingFor(running, 1), 1);
}

TEST(RunningInstanceTest, TheClaimGoesWithItsOwner)
{
    X11RunningInstance::Claim first = claim("ending");
    ASSERT_EQ(first.outcome, Outcome::Claimed);
    first.instance.reset();
    X11RunningInstance::Claim next = claim("ending");
    EXPECT_EQ(next.outcome, Outcome::Claimed);
    EXPECT_TRUE(next.instance);
}

TEST(RunningInstanceTest, AnotherProgramClaimsApart)
{
    X11RunningInstance::Claim one = claim("one_program");
    ASSERT_EQ(one.outcome, Outcome::Claimed);
    Watched running(std::move(one.instance));
    X11RunningInstance::Claim other = claim("other_program");
    EXPECT_EQ(other.outcome, Outcome::Claimed);
    EXPECT_TRUE(other.instance);
    QTest::qWait(100);
    EXPECT_EQ(running.requests, 0);
}

// A client of another kind that owns the selection, and so never answers,
// as a stopped program does not.
class SilentOwner {
public:
    explicit SilentOwner(const std::string& selection) : connection_(xcb_connect(X11Server::display(), nullptr))
    {
        const xcb_window_t window = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, fw::ui::x11::screenOf(connection_, 0)->root, 0, 0,
                          1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t atom = (*fw::ui::x11::internAtoms<1>(connection_, {selection}))[0];
        xcb_set_selection_owner(connection_, window, atom, XCB_CURRENT_TIME);
        // The round trip after which the server has done it.
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
    ~SilentOwner() { xcb_disconnect(connection_); }

private:
    xcb_connection_t* connection_;
};

// An owner that does not answer is replaced after the patience, and the
// start that replaced it is the one that later starts find and ask.
TEST(RunningInstanceTest, AnOwnerThatDoesNotAnswerIsReplaced)
{
    SilentOwner silent("_FROZEN_RUNNING_" + std::to_string(::getuid()));

    const auto asked = std::chrono::steady_clock::now();
    X11RunningInstance::Claim second = claim("frozen");
    EXPECT_GE(std::chrono::steady_clock::now() - asked, X11RunningInstance::kAnswerPatience);
    ASSERT_EQ(second.outcome, Outcome::TakenOver);
    ASSERT_TRUE(second.instance);
    Watched running(std::move(second.instance));

    EXPECT_EQ(claim("frozen").outcome, Outcome::AlreadyRunning);
    EXPECT_EQ(requestsAfterWaitingFor(running, 1), 1);
}

TEST(RunningInstanceTest, OfClaimsAtTheSameMomentOneWinsAndHearsTheOthers)
{
    constexpr int starts = 8;
    std::vector<X11RunningInstance::Claim> claims(starts);
    {
        std::latch ready(starts);
        std::vector<std::jthread> threads;
        for (X11RunningInstance::Claim& result : claims) {
            threads.emplace_back([&] {
                ready.arrive_and_wait();
                result = claim("together");
            });
        }
    }
    const auto winner = std::ranges::find(claims, Outcome::Claimed, &X11RunningInstance::Claim::outcome);
    ASSERT_NE(winner, claims.end());
    EXPECT_EQ(std::ranges::count(claims, Outcome::AlreadyRunning, &X11RunningInstance::Claim::outcome), starts - 1);
    Watched running(std::move(winner->instance));
    EXPECT_EQ(requestsAfterWaitingFor(running, starts - 1), starts - 1);
}

// The window manager's side: a client that redirects the root window's
// structure requests, as a window manager does, and so receives the
// _NET_ACTIVE_WINDOW requests sent to the root.
class WindowManagerStandIn {
public:
    WindowManagerStandIn() : connection_(xcb_connect(X11Server::display(), nullptr))
    {
        root_ = fw::ui::x11::screenOf(connection_, 0)->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        activeWindow_ = (*fw::ui::x11::internAtoms<1>(connection_, {"_NET_ACTIVE_WINDOW"}))[0];
    }
    ~WindowManagerStandIn() { xcb_disconnect(connection_); }

    // The server's time now.
    uint32_t now()
    {
        xcb_change_property(connection_, XCB_PROP_MODE_APPEND, root_, activeWindow_, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(connection_);
        for (;;) {
            fw::ui::x11::Owned<xcb_generic_event_t> event{xcb_wait_for_event(connection_)};
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
                return reinterpret_cast<const xcb_property_notify_event_t&>(*event).time;
        }
    }

    // The next activation request: window, source, time; zeros when none
    // came within 5 s.
    std::array<uint32_t, 3> nextActivation()
    {
        pollfd readable{.fd = xcb_get_file_descriptor(connection_), .events = POLLIN, .revents = 0};
        for (;;) {
            while (fw::ui::x11::Owned<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
                const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(*event);
                if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message.type == activeWindow_)
                    return {message.window, message.data.data32[0], message.data.data32[1]};
            }
            if (::poll(&readable, 1, 5000) <= 0)
                return {};
        }
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    xcb_atom_t activeWindow_ = 0;
};

// A later start asks the window manager, as an application, to bring the
// running program's main window to the user, with the time of the user's
// action that started it: the launcher's, or the start's own.
TEST(RunningInstanceTest, ALaterStartHasTheWindowManagerBringTheMainWindowWithItsTime)
{
    WindowManagerStandIn windowManager;
    constexpr uint32_t main = 0x2a00007;
    X11RunningInstance::Claim first = claim("activated");
    ASSERT_EQ(first.outcome, Outcome::Claimed);
    Watched running(std::move(first.instance), main);

    EXPECT_EQ(claim("activated", 123456).outcome, Outcome::AlreadyRunning);
    EXPECT_EQ(requestsAfterWaitingFor(running, 1), 1);
    EXPECT_EQ(windowManager.nextActivation(), (std::array<uint32_t, 3>{main, 1, 123456}));

    const uint32_t before = windowManager.now();
    EXPECT_EQ(claim("activated").outcome, Outcome::AlreadyRunning);
    EXPECT_EQ(requestsAfterWaitingFor(running, 2), 2);
    const auto [window, source, time] = windowManager.nextActivation();
    EXPECT_EQ(window, main);
    EXPECT_EQ(source, 1u);
    EXPECT_GE(time, before) << "the start's own time is the server's at the start";
}

TEST(RunningInstanceTest, AStartupIdGivesTheTimeAtItsEnd)
{
    struct Case {
        std::string_view id;
        std::optional<uint32_t> time;
    };
    constexpr Case cases[] = {
        {"xfce4-panel-12-host_TIME1234", 1234},
        {"a_TIME1_TIME99", 99},
        {"launcher_TIME4294967295", 4294967295u},
        {"launcher_TIME4294967296", std::nullopt},
        {"launcher-42", std::nullopt},
        {"launcher_TIME", std::nullopt},
        {"launcher_TIME12x", std::nullopt},
        {"launcher_TIME-5", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(X11RunningInstance::timeOfStartupId(c.id), c.time) << c.id;
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The requests come through the event loop.
    QCoreApplication application(argc, argv);
    // Made only when tests run, so listing them needs no X server.
    ::testing::AddGlobalTestEnvironment(new X11Server);
    return RUN_ALL_TESTS();
}
