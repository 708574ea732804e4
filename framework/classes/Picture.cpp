/*
 * Defines Picture, an object that keeps a shared pointer to a decoded image. newPicture fills
 * Width and Height from the image before storing it, and pictureImage hands the image back to code
 * that draws it, such as a canvas backdrop.
 */
#include "framework/classes/Picture.h"

#include "framework/runtime/ClassDescription.h"
#include "framework/runtime/Properties.h"

namespace fw {

namespace {

struct PictureInstance : Object {
    static const ClassTable* instanceClass() { return Picture::__Lookup(); }
    using Object::Object;
    std::shared_ptr<const ui::Image> image;
};

} // namespace

namespace Picture {
const ClassTable* __Lookup()
{
    static const ClassTable* table = nullptr;
    return registerClass(table, {
                                    .name = "Picture",
                                    .instances = instancesOf<PictureInstance>,
                                    .properties = &kProperties,
                                });
}
} // namespace Picture

Ref<Object> newPicture(std::shared_ptr<const ui::Image> image)
{
    Ref<Object> picture = RuntimeNewObject(Picture::__Lookup());
    // The image must be non-null, because its size is read before it is moved into the instance.
    setProperty(picture.get(), Picture::property<"Width">, image->width());
    setProperty(picture.get(), Picture::property<"Height">, image->height());
    instanceOf<PictureInstance>(picture.get())->image = std::move(image);
    return picture;
}

std::shared_ptr<const ui::Image> pictureImage(Object* picture)
{
    if (!RuntimeObjectIsa(picture, Picture::__Lookup()))
        return nullptr;
    return instanceOf<PictureInstance>(picture)->image;
}

} // namespace fw
