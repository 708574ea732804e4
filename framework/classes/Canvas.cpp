/*
 * Defines the Canvas control class. Its instance adds a backdrop image, taken from the Backdrop
 * property, to the look that every control shares, and its class table exposes the Paint event.
 * Setting Backdrop stores a retained reference to the picture.
 */
#include "framework/classes/Canvas.h"

#include "framework/classes/Picture.h"
#include "framework/runtime/ClassDescription.h"
#include "framework/runtime/Properties.h"

namespace fw {

namespace {

struct CanvasInstance : ControlInstance {
    using ControlInstance::ControlInstance;
    ui::ControlKind kind() const override { return ui::ControlKind::Canvas; }
    ui::ControlLook look() const override
    {
        ui::ControlLook look = ControlInstance::look();
        // pictureImage gives a null image for anything that is not a Picture, so an unset Backdrop
        // leaves the look without a backdrop.
        look.backdrop = pictureImage(objectProperty(this, Canvas::property<"Backdrop">));
        return look;
    }
};

constexpr Event kEvents[] = {Event::Paint};

} // namespace

namespace Canvas {

const ClassTable* __Lookup()
{
    static const ClassTable* table = nullptr;
    return registerClass(table, {
                                    .name = "Canvas",
                                    .instances = instancesOf<CanvasInstance>,
                                    .properties = &kProperties,
                                    .events = kEvents,
                                });
}

namespace Backdrop {
void Set(Object* canvas, int32_t, Object* picture)
{
    setProperty(canvas, Canvas::property<"Backdrop">, Ref<Object>::retain(picture));
}
} // namespace Backdrop

} // namespace Canvas

} // namespace fw
