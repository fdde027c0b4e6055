/*
 * Finds the function that draws a picture from its path. Paths under pictures/ share one drawing
 * that takes its fill from the row, and the rest are looked up in a map merged from the subject
 * tables.
 */
#include "PictureCatalogue.h"

#include "AppPicture.h"

#include <map>
#include <stdexcept>
#include <string>

namespace assets {

namespace {

// The keys view the tables' text without copying it, so that text must outlive the map.
std::map<std::string_view, DrawPicture> allDrawings() {
    std::map<std::string_view, DrawPicture> drawings;
    for (auto subject : {interfacePictures(), peoplePictures(), ghostPictures(), furniturePictures(),
                         devicePictures(), thingPictures()})
        for (const CataloguedPicture& picture : subject)
            if (!drawings.emplace(picture.path, picture.draw).second)
                throw std::logic_error("two drawings for " + std::string(picture.path));
    return drawings;
}

// The server's pictures: app icons and image notices in the colour their row gives.
void drawServerPicture(Canvas& canvas, const PictureRow& row) { drawAppPicture(canvas, row.path, row.fill); }

}  // namespace

DrawPicture drawingFor(std::string_view path) {
    if (path.starts_with("pictures/")) return drawServerPicture;
    // Built on the first lookup that gets this far.
    static const std::map<std::string_view, DrawPicture> drawings = allDrawings();
    const auto found = drawings.find(path);
    return found == drawings.end() ? nullptr : found->second;
}

}  // namespace assets
