#pragma once
// A window class of the program: a Window with its own operations, whose
// Layout and CreateControls events run the class's Layout and CreateControls,
// and whose windows take one property list, encoded while compiling.
// WindowClass gives such a class its table lookup, its single-instance
// accessor and its Layout.

#include "framework/classes/Window.h"
#include "framework/runtime/Properties.h"
#include "framework/runtime/PropertyListEncoder.h"
#include "glue/ConstantString.h"
#include "glue/SingleInstance.h"

#include <span>
#include <string_view>

template <auto Layout, auto CreateControls>
inline constexpr fw::HandlerRow kWindowHandlers[] = {
    // event, handler
    {fw::Event::Layout, fw::codeOf<Layout>},
    {fw::Event::CreateControls, fw::codeOf<CreateControls>},
};

// The description of a window class: its name and its own operations, which
// must follow the slots after Window's up to End.
template <auto Layout, auto CreateControls, class Op>
consteval fw::ClassDescription windowClass(std::string_view name, std::span<const fw::OperationRow> operations, Op end)
{
    fw::rowsFollowSlots(operations, fw::Window::operationCount, end);
    return {
        .name = name,
        .parent = fw::Window::__Lookup,
        .operations = operations,
        .handlers = kWindowHandlers<Layout, CreateControls>,
    };
}

// The class of Description, whose windows take a list of Settings that is
// Bytes long.
template <const fw::ClassDescription& Description, const auto& Settings, size_t Bytes>
class WindowClass {
    static constexpr auto kList = fw::encodePropertyList<fw::Window::kProperties, Settings>();
    static_assert(kList.size() == Bytes, "the window's property list is not as long as its class says");

public:
    // The class table, built on first use.
    static const fw::ClassTable* lookup() { return fw::registerClass(table, Description); }
    // The class's single window, made when there is none; a new reference.
    static fw::Ref<fw::Object> single() { return singleWindow(lookup); }
    // Applies the window's property list.
    static void layout(fw::Object* window) { fw::_SetProperties(window, constantString(fw::asStringView(kList))); }

private:
    static inline const fw::ClassTable* table = nullptr;
};
