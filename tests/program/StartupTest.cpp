// From the process start to its exit code: the order of the start-up, the
// finaliser's releases, and the road of an exception.

#include "app/App.h"
#include "app/Module.h"
#include "framework/classes/Application.h"
#include "framework/classes/EventLoop.h"
#include "framework/classes/MenuBar.h"
#include "framework/classes/WindowSupport.h"
#include "framework/runtime/ClassDescription.h"
#include "framework/runtime/Exception.h"
#include "framework/runtime/ImplicitWindowList.h"
#include "framework/runtime/ObjectArray.h"
#include "framework/runtime/Properties.h"
#include "framework/runtime/TypeInfo.h"
#include "palette/MenuBar1.h"
#include "palette/ReadingAloud.h"
#include "palette/frmMain.h"
#include "tests/program/FrameworkCallLog.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/SlotPatch.h"

#include <cstdio>
#include <functional>
#include <new>
#include <stdexcept>

namespace {

using StartupTest = ProgramFixture;
using Steps = std::vector<std::string>;

// The module finaliser's seven releases, in their order.
const Steps kFinaliserSteps = {
    "WindowSupport.mDirtyWindows.__Exit",          "WindowSupport.Windows.__Exit",
    "Introspection.ArrayInfo.mArrayMap.__Exit",    "Introspection.ClassInfo.sClassFQNToRefMap.__Exit",
    "Introspection.ClassInfo.sClassRefMap.__Exit", "_mImplicitWindowList.__Exit",
    "MenuBar1._implicitInstance.__Exit",
};

// Takes its argument by value so a braced list can be passed, and appends the seven finaliser
// steps. With the two start-up steps this gives nine.
Steps withFinaliser(Steps before)
{
    before.insert(before.end(), kFinaliserSteps.begin(), kFinaliserSteps.end());
    return before;
}

TEST_F(StartupTest, QuitFromTheMenuEndsTheRunInOrderWithExitCodeZero)
{
    // Empties the call log so only this run's steps, delegates and unhandled exceptions are
    // compared.
    frameworkCalls().clear();
    // The fake desktop runs these one at a time as the loop turns. The second must never run,
    // because choosing Quit ends the loop after the first.
    fakeDesktop().nextScript.push_back([] { fakeDesktop().presentation->chooseMenuItem("&Quit"); });
    fakeDesktop().nextScript.push_back([] { ADD_FAILURE() << "the loop went on after File, Quit"; });
    // Stderr is captured so the test can require that a clean run prints nothing.
    testing::internal::CaptureStderr();
    EXPECT_EQ(percent_main(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The event loop was entered exactly once.
    EXPECT_EQ(fakeDesktop().loopsLastRun, 1);
    EXPECT_EQ(frameworkCalls().steps, withFinaliser({"Application.MenuBar set", "RuntimeRegisterAppObject"}))
        << "start-up, then the finaliser's seven releases in their order";
    EXPECT_TRUE(frameworkCalls().unhandled.empty());
    const auto& delegates = frameworkCalls().delegates;
    // Stops here, before delegates[0] and delegates[1] are read, if fewer than two delegates were
    // made.
    ASSERT_GE(delegates.size(), 2u);
    // The start-up makes the exception helper's delegate first, typed as taking two pointers and
    // returning an Object. It makes the start-up routine's delegate second, with no parameters.
    EXPECT_EQ(delegates[0].code, fw::toCode(_CallFunctionWithExceptionHandling)) << "first the exception helper";
    EXPECT_EQ(delegates[0].parameters, "( Ptr, Ptr ) as Object");
    EXPECT_EQ(delegates[1].code, fw::toCode(_Startup)) << "then the start-up routine";
    EXPECT_EQ(delegates[1].parameters, "(  )");
    // Both delegates are made with no target and zero flags.
    for (const DelegateMade& made : {delegates[0], delegates[1]}) {
        EXPECT_EQ(made.target, nullptr);
        EXPECT_EQ(made.flags, 0);
    }
    // After the finaliser no single instance, implicit window list or window remains.
    EXPECT_EQ(MenuBar1::_implicitInstance::get(), nullptr);
    EXPECT_FALSE(fw::_mImplicitWindowList::exists());
    EXPECT_TRUE(fw::WindowSupport::Windows::all().empty());
}

TEST_F(StartupTest, QuitButtonEndsTheRunWithExitCodeZero)
{
    // cmdClose is the button that quits. The second script entry must not run, since the loop ends
    // on the click.
    fakeDesktop().nextScript.push_back([] { fakeDesktop().presentation->click("cmdClose"); });
    fakeDesktop().nextScript.push_back([] { ADD_FAILURE() << "the loop went on after Quit"; });
    EXPECT_EQ(percent_main(), 0);
    EXPECT_TRUE(fakeDesktop().spokenLastRun.empty()) << "Quit does not touch speech";
}

TEST_F(StartupTest, AWindowManagersCloseLeavesThePaletteAndTheRunGoesOn)
{
    // What Alt+F4 sends to a window that has no close box.
    fakeDesktop().nextScript.push_back([] { fakeDesktop().presentation->closeBox("Tarvenholt Lirra Veriz 5.0"); });
    // Runs on the next turn, after the close request. The palette must still be shown and still be
    // registered as frmMain's implicit window, found by the class's name.
    fakeDesktop().nextScript.push_back([] {
        FakePresentation& desktop = *fakeDesktop().presentation;
        FakeWindow* palette = desktop.window("Tarvenholt Lirra Veriz 5.0");
        EXPECT_TRUE(palette && palette->shown) << "the palette went away";
        EXPECT_NE(fw::_GetImplicitWindow(frmMain::__Lookup()->name.get()), nullptr);
        desktop.click("cmdClose");
    });
    fakeDesktop().nextScript.push_back([] { ADD_FAILURE() << "the loop went on after Quit"; });
    EXPECT_EQ(percent_main(), 0);
    // A single loop run shows the close request neither ended the loop nor started it again.
    EXPECT_EQ(fakeDesktop().loopsLastRun, 1);
}

// The application object's constructor and the main window's layout step,
// noted where they run among the start-up's calls.
using ConstructorCode = void(fw::Object*);
// The slot's original code, read from the patch before start-up so the noting constructor can
// forward to it.
ConstructorCode* realAppConstructor = nullptr;
// Notes its step, then runs the real constructor so the start-up goes on unchanged.
void constructorThatNotes(fw::Object* application)
{
    frameworkCalls().steps.emplace_back("App.Constructor");
    realAppConstructor(application);
}
// Notes its step, then runs frmMain's own Layout directly.
void layoutThatNotes(fw::Object* window)
{
    frameworkCalls().steps.emplace_back("frmMain.Layout");
    frmMain::Layout(window);
}

TEST_F(StartupTest, ApplicationIsConstructedGivenItsMenuBarAndRegisteredBeforeTheMainWindowOpens)
{
    frameworkCalls().clear();
    // Patches App's slot at index Application::operationCount, the first slot after those of
    // Application, which this test treats as the constructor.
    SlotPatch constructor(App::__Lookup(), fw::Application::operationCount, constructorThatNotes);
    realAppConstructor = constructor.original<ConstructorCode>();
    // The Layout handler sits in the class table's event rows rather than an operation slot. It is
    // swapped by hand here and put back once start-up is done.
    auto* table = const_cast<fw::ClassTable*>(frmMain::__Lookup());
    fw::TypedCode original = table->events[static_cast<size_t>(table->eventIndex(fw::Event::Layout))].handler;
    table->events[static_cast<size_t>(table->eventIndex(fw::Event::Layout))].handler = fw::toCode(layoutThatNotes);
    startProgram();
    // Restored before the checks, so later tests run the real handler.
    table->events[static_cast<size_t>(table->eventIndex(fw::Event::Layout))].handler = original;

    // The required order: the constructor, the menu bar set on the application, registration, and
    // only then the main window's layout.
    EXPECT_EQ(frameworkCalls().steps,
              (Steps{"App.Constructor", "Application.MenuBar set", "RuntimeRegisterAppObject", "frmMain.Layout"}));
    EXPECT_EQ(frameworkCalls().menuBarApplication, fw::registeredApplication());
    EXPECT_EQ(frameworkCalls().menuBarSet, MenuBar1::_implicitInstance::get())
        << "the application's menu bar is MenuBar1's single instance";
    EXPECT_NE(frameworkCalls().menuBarSet, nullptr);
    EXPECT_EQ(fw::objectProperty(fw::registeredApplication(), fw::Application::property<"MenuBar">),
              frameworkCalls().menuBarSet);
    // The desktop receives the menu bar before the main window is created.
    EXPECT_EQ(desktop().calls, (std::vector<std::string>{"setMenuBar", "createWindow Tarvenholt Lirra Veriz 5.0"}));
    EXPECT_EQ(fw::registeredApplication()->classTable(), App::__Lookup());
    EXPECT_TRUE(desktop().window("Tarvenholt Lirra Veriz 5.0")->shown);
    // ASSERT so the static_cast below only runs on an ObjectArray.
    ASSERT_TRUE(fw::RuntimeObjectIsa(percent__plugin_entrypoints.get(), fw::ObjectArray::__Lookup()));
    EXPECT_TRUE(static_cast<fw::ObjectArrayInstance*>(percent__plugin_entrypoints.get())->elements.empty())
        << "the plug-in entry-point table has no entries";
}

TEST_F(StartupTest, FinaliserReleasesTheModulesObjectsInOrderWithTheMenuBarLast)
{
    startProgram();
    // The test takes its own reference so the bar survives the finaliser and its count can still
    // be read.
    fw::Ref<fw::Object> bar = fw::Ref<fw::Object>::retain(MenuBar1::_implicitInstance::get());
    const int32_t held = bar->referenceCount();
    frameworkCalls().clear();
    std::vector<int32_t> barReferences;
    // Before each finaliser step, records the bar's reference count as that step is about to run.
    frameworkCalls().beforeStep = [&](const std::string&) { barReferences.push_back(bar->referenceCount()); };
    percent_finalize();
    frameworkCalls().beforeStep = nullptr;

    EXPECT_EQ(frameworkCalls().steps, kFinaliserSteps);
    // All seven readings equal held, so the count was unchanged right up to the seventh step. Only
    // that step, MenuBar1's __Exit, can have dropped it.
    EXPECT_EQ(barReferences, std::vector<int32_t>(7, held)) << "no step before the last lets the menu bar go";
    EXPECT_EQ(bar->referenceCount(), held - 1) << "the last step releases the single instance's reference";
    EXPECT_EQ(MenuBar1::_implicitInstance::get(), nullptr);
    EXPECT_FALSE(fw::_mImplicitWindowList::exists());
    EXPECT_TRUE(fw::WindowSupport::Windows::all().empty());
    // Drops the test's own reference, then shuts the runtime down, since percent_finalize was
    // called on its own and not through percent_main.
    bar = nullptr;
    fw::RuntimeExit();
}

// An exception object of the test's own, raised from inside the program; the
// test holds it, so no other object can take its place in memory.
fw::Ref<fw::Object> raisedByTest;
// Raises the test's own object through the runtime, so the catcher receives that exact object.
void raiseTheTestsException() { fw::RuntimeReraiseException(raisedByTest.get()); }

// Put in MenuBar1's slot MenuBar::operationCount + 1, so the menu bar's build raises during
// start-up.
void failingEditMenu(fw::Object*) { raiseTheTestsException(); }

TEST_F(StartupTest, ExceptionInTheStartUpSkipsTheLoopAndStillEndsInOrder)
{
    // A NilObjectException carrying "nil object", the message the expected stderr line repeats.
    raisedByTest = fw::newRuntimeException(fw::NilObjectException::__Lookup(), "nil object");
    frameworkCalls().clear();
    {
        // The patch and the capture end with the block, before the checks read the call log.
        SlotPatch patch(MenuBar1::__Lookup(), fw::MenuBar::operationCount + 1, failingEditMenu);
        testing::internal::CaptureStderr();
        // An exception that reaches main turns into exit code 1, with one line naming its class
        // and message.
        EXPECT_EQ(percent_main(), 1) << "a failure must not look like success";
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "framework: unhandled NilObjectException: nil object\n");
    }
    EXPECT_EQ(frameworkCalls().unhandled, std::vector<fw::Object*>{raisedByTest.get()})
        << "_UnhandledException gets the very object raised, once";
    // The exception comes out of the start-up, so the loop and the main window are skipped.
    EXPECT_EQ(fakeDesktop().loopsLastRun, 0) << "the event loop is never entered";
    EXPECT_EQ(fakeDesktop().callsLastRun, std::vector<std::string>{}) << "no main window opens";
    EXPECT_EQ(frameworkCalls().steps, kFinaliserSteps)
        << "the application gets no menu bar and is not registered; the finaliser still runs in order";
    EXPECT_EQ(MenuBar1::_implicitInstance::get(), nullptr);
    raisedByTest = nullptr;
}

// Stands in for cmdStop's Action handler, so the exception is raised from inside the event loop.
void failingStop(fw::Object*, fw::Object*) { raiseTheTestsException(); }

TEST_F(StartupTest, ExceptionEscapingAHandlerEndsTheLoopAndReachesMain)
{
    raisedByTest = fw::newRuntimeException(fw::NilObjectException::__Lookup(), "nil object");
    frameworkCalls().clear();
    {
        SlotPatch patch(frmMain::__Lookup(), frmMain::slot(frmMain::Op::cmdStop_Action), failingStop);
        fakeDesktop().nextScript.push_back([] { fakeDesktop().presentation->click("cmdStop"); });
        fakeDesktop().nextScript.push_back([] { ADD_FAILURE() << "the loop went on after the exception"; });
        testing::internal::CaptureStderr();
        EXPECT_EQ(percent_main(), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "framework: unhandled NilObjectException: nil object\n");
    }
    EXPECT_EQ(frameworkCalls().unhandled, std::vector<fw::Object*>{raisedByTest.get()})
        << "_UnhandledException gets the very object raised, once";
    // Start-up completed both of its steps, and the finaliser still ran after the exception left
    // the loop.
    EXPECT_EQ(frameworkCalls().steps, withFinaliser({"Application.MenuBar set", "RuntimeRegisterAppObject"}));
    EXPECT_FALSE(fw::_mImplicitWindowList::exists());
    raisedByTest = nullptr;
}

// C++ exceptions from below the runtime take the road of a runtime one:
// one line on stderr, the finaliser, exit code 1, and never std::terminate.
void stopOutOfMemory(fw::Object*, fw::Object*) { throw std::bad_alloc(); }
// The text passed here is what the expected stderr line shows after "C++ exception".
void editMenuLookupMissed(fw::Object*) { throw std::out_of_range("no such member"); }

TEST_F(StartupTest, CPlusPlusExceptionsEndTheRunInOrder)
{
    // One place a C++ exception escapes from, with the stderr line and the loop count expected for
    // it.
    struct Case {
        const char* where;
        // Each case's patch is built inside the loop, so it is undone at the end of its iteration
        // before the next case patches.
        std::function<SlotPatch()> patch;
        const char* stderrText;
        int loops;
    };
    // The handler case enters the loop once; the start-up case throws before the loop, so it never
    // enters it.
    const Case cases[] = {
        {"in a handler",
         [] { return SlotPatch(frmMain::__Lookup(), frmMain::slot(frmMain::Op::cmdStop_Action), stopOutOfMemory); },
         "framework: unhandled RuntimeException: C++ exception std::bad_alloc\n", 1},
        {"in the start-up",
         [] { return SlotPatch(MenuBar1::__Lookup(), fw::MenuBar::operationCount + 1, editMenuLookupMissed); },
         "framework: unhandled RuntimeException: C++ exception no such member\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        SlotPatch patch = c.patch();
        // Both cases queue the same script; the expected loop count is what tells them apart.
        fakeDesktop().nextScript.push_back([] { fakeDesktop().presentation->click("cmdStop"); });
        fakeDesktop().nextScript.push_back([] { fakeDesktop().presentation->click("cmdStop"); });
        testing::internal::CaptureStderr();
        EXPECT_EQ(percent_main(), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stderrText);
        EXPECT_EQ(fakeDesktop().loopsLastRun, c.loops);
        // The implicit window list is gone only if the finaliser ran.
        EXPECT_FALSE(fw::_mImplicitWindowList::exists()) << "the finaliser did not run";
        EXPECT_EQ(MenuBar1::_implicitInstance::get(), nullptr);
    }
}

void returnsNormally(void*) { raisedByTest = nullptr; }
// Raises whatever object the case put in raisedByTest.
void raisesTheTestsObject(void*) { raiseTheTestsException(); }

struct HelperCase {
    const char* what;
    void (*routine)(void*);
    const fw::ClassTable* (*raisedClass)(); // nil: raises nothing
    bool returned;                          // the object comes back as the result; otherwise raised again
};

TEST_F(StartupTest, ExceptionHelperTurnsRuntimeExceptionsIntoResults)
{
    // RuntimeException and its subclasses come back as the helper's result. A plain Object is
    // raised again, and a normal return yields nil.
    const HelperCase cases[] = {
        {"a normal return", returnsNormally, nullptr, false},
        {"a RuntimeException", raisesTheTestsObject, fw::RuntimeException::__Lookup, true},
        {"a NilObjectException", raisesTheTestsObject, fw::NilObjectException::__Lookup, true},
        {"an IllegalCastException", raisesTheTestsObject, fw::IllegalCastException::__Lookup, true},
        {"an object that is no exception", raisesTheTestsObject, fw::ObjectClass::__Lookup, false},
    };
    for (const HelperCase& c : cases) {
        SCOPED_TRACE(c.what);
        frameworkCalls().clear();
        // A fresh object of the case's class, or nil for the normal return.
        raisedByTest = c.raisedClass ? fw::RuntimeNewObject(c.raisedClass()) : nullptr;
        // A raw pointer is kept so the result or the re-raised object can be compared after the
        // call.
        fw::Object* raised = raisedByTest.get();
        try {
            // The helper is given the routine's code and a nil argument.
            fw::Ref<fw::Object> result = _CallFunctionWithExceptionHandling(fw::toCode(c.routine), nullptr);
            EXPECT_EQ(result.get(), c.returned ? raised : nullptr) << "the result is the very object raised";
            // For a plain Object, reaching this line means the helper swallowed it. For a normal
            // return, raised is nil, so the check passes.
            EXPECT_TRUE(c.returned || !raised) << "an object that is no RuntimeException must be raised again";
        } catch (const fw::Raised& again) {
            EXPECT_FALSE(c.returned) << "a RuntimeException must come back as the result";
            EXPECT_EQ(again.exception.get(), raised);
        }
        // Each helper call makes exactly one delegate over the routine, taking one pointer, with
        // no target and no flags.
        ASSERT_EQ(frameworkCalls().delegates.size(), 1u) << "one delegate of the code for each call";
        EXPECT_EQ(frameworkCalls().delegates[0].code, fw::toCode(c.routine));
        EXPECT_EQ(frameworkCalls().delegates[0].parameters, "( Ptr )");
        EXPECT_EQ(frameworkCalls().delegates[0].target, nullptr);
        EXPECT_EQ(frameworkCalls().delegates[0].flags, 0);
        // Releases the object before the next case, so the fixture's live counts stay balanced.
        raisedByTest = nullptr;
    }
}

// With the display gone nothing is torn down: the speech stops, then one
// line, and the process ends on the spot, in the middle of the loop.
TEST_F(StartupTest, ALostDisplayStopsTheSpeechThenEndsTheProcessWithOneLineAndExitCodeOne)
{
    // Runs in a child process. Stderr must be exactly the speech line and then the display line,
    // so neither of the later lines may print: the process ends inside percent_main.
    EXPECT_EXIT(
        {
            fakeDesktop().onSpeechReleased = [] { std::fputs("speech released\n", stderr); };
            fakeDesktop().nextScript.push_back([] { fakeDesktop().presentation->loseDisplay(":9"); });
            fakeDesktop().nextScript.push_back([] { std::fputs("the loop went on\n", stderr); });
            percent_main();
            std::fputs("the program ended as Quit ends it\n", stderr);
        },
        testing::ExitedWithCode(1), "^speech released\nframework: the connection to the display :9 was lost\n$");
}

} // namespace
