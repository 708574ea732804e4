#pragma once
// Application: the one application object of a program, which holds its
// menu bar.

#include "framework/runtime/ClassDescription.h"

namespace fw {

namespace Application {

constexpr uint32_t operationCount = 17;

const ClassTable* __Lookup();

// The application's properties, in the order of its property table.
// clang-format off
inline constexpr PropertyRow kOwnProperties[] = {
    // name               kind
    {"MenuBar", ValueKind::Object},
    {"AutoQuit", ValueKind::Boolean},
    {"ExecutableFile", ValueKind::Object},
    {"MajorVersion", ValueKind::Int32},
    {"MinorVersion", ValueKind::Int32},
    {"BugVersion", ValueKind::Int32},
    {"StageCode", ValueKind::Int32},
    {"NonReleaseVersion", ValueKind::Int32},
    {"ShortVersion", ValueKind::Text},
    {"LongVersion", ValueKind::Text},
    {"PackageInfo", ValueKind::Text},
    {"Name", ValueKind::Text},
    {"CurrentThread", ValueKind::Object},
    {"MouseCursor", ValueKind::Object},
    {"WindowCount", ValueKind::Int32},
    {"ExitCode", ValueKind::Int32},
    {"AcceptFileTypes", ValueKind::Text},
    {"Active", ValueKind::Boolean},
    {"ResourcesFolder", ValueKind::Object},
};
// clang-format on
inline constexpr PropertyTable kProperties{
    .owner = __Lookup, .own = kOwnProperties, .parent = &ObjectClass::kProperties};
template <PropertyName Name>
inline constexpr auto property = propertyOf<kProperties, Name>;

namespace MenuBar {
// Installs the bar as the application's menu bar; the application keeps a
// reference to it.
void Set(Object* application, int32_t, Object* bar);
}

} // namespace Application

// Registers the application object; the framework keeps a reference to it.
void _RuntimeRegisterAppObject(Object* application);
// The registered application (borrowed), or nil.
Object* registeredApplication();
// Drops the framework's reference to the application object.
void releaseApplication();

} // namespace fw
