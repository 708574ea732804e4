/*
 * Keeps two process-wide lists of windows: the open ones and the dirty ones whose view must be
 * brought up to date. Both lists are ObjectArray objects holding retained references. Marking a
 * window dirty ignores duplicates and posts at most one flush to the presentation at a time, and
 * only once services are installed. flush takes the whole dirty list and calls syncView on each
 * window once.
 */
#include "framework/classes/WindowSupport.h"

#include "framework/classes/Services.h"
#include "framework/classes/Window.h"
#include "framework/runtime/ClassDescription.h"
#include "framework/runtime/ObjectArray.h"

#include <algorithm>

namespace fw::WindowSupport {

namespace {

// Both lists are runtime arrays, so that the module finaliser releases them
// like any other object.
Ref<ObjectArrayInstance> newList()
{
    return static_ref_cast<ObjectArrayInstance>(RuntimeNewObject(ObjectArray::__Lookup()));
}

// Erases every element that refers to the window, dropping those references. A nil list is left as
// it is.
void removeFrom(Ref<ObjectArrayInstance>& list, Object* window)
{
    if (!list)
        return;
    auto& elements = list->elements;
    elements.erase(
        std::remove_if(elements.begin(), elements.end(), [window](const Ref<Object>& e) { return e.get() == window; }),
        elements.end());
}

Ref<ObjectArrayInstance> openWindows;
Ref<ObjectArrayInstance> dirtyWindows;
// True while a posted flush is pending. It stops a second flush from being posted.
bool flushPosted = false;

} // namespace

namespace Windows {
void __Init() { openWindows = newList(); }

void add(Object* window)
{
    // The open list is created the first time it is needed, whether or not __Init has run.
    if (!openWindows)
        __Init();
    openWindows->elements.push_back(Ref<Object>::retain(window));
}

void remove(Object* window) { removeFrom(openWindows, window); }

// Returns raw pointers that are not retained. Each one stays valid only as long as something else
// holds the window.
std::vector<Object*> all()
{
    std::vector<Object*> windows;
    if (openWindows)
        for (const Ref<Object>& window : openWindows->elements)
            windows.push_back(window.get());
    return windows;
}

// Moving the list into a local releases it at the closing brace and leaves openWindows nil. A
// later add creates a new list.
void __Exit() { Ref<ObjectArrayInstance> held = std::move(openWindows); }
} // namespace Windows

namespace mDirtyWindows {
void add(Object* window)
{
    if (!dirtyWindows)
        dirtyWindows = newList();
    // The linear search makes a second add of the same window do nothing, so one flush syncs it
    // once.
    for (const Ref<Object>& noted : dirtyWindows->elements)
        if (noted.get() == window)
            return;
    dirtyWindows->elements.push_back(Ref<Object>::retain(window));
    // Without services no flush is posted and the flag stays false, so the first add after
    // services are installed posts one.
    if (!flushPosted && servicesInstalled()) {
        flushPosted = true;
        presentation().post([] { flush(); });
    }
}

void flush()
{
    // Cleared first, so that a window marked dirty during a syncView call gets a new flush posted.
    flushPosted = false;
    if (!dirtyWindows)
        return;
    // The elements are taken out before any window is synced. A window marked dirty during
    // syncView is added to the emptied list rather than to the vector being walked.
    std::vector<Ref<Object>> windows = std::move(dirtyWindows->elements);
    dirtyWindows->elements.clear();
    for (const Ref<Object>& window : windows)
        instanceOf<WindowInstance>(window.get())->syncView();
}

void __Exit() { Ref<ObjectArrayInstance> held = std::move(dirtyWindows); }

// Lets the next add post a flush again, even if an earlier post has not yet run.
void forgetPostedFlush() { flushPosted = false; }
} // namespace mDirtyWindows

} // namespace fw::WindowSupport
