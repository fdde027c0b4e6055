#pragma once

#include "AssetTables.h"
#include "Canvas.h"

#include <span>
#include <string_view>

namespace assets {

// Draws one picture onto a canvas of its row's size.
using DrawPicture = void (*)(Canvas& canvas, const PictureRow& row);

struct CataloguedPicture {
    std::string_view path;
    DrawPicture draw;
};

// The drawings of the game's pictures, by subject; each path appears once in all of them.
std::span<const CataloguedPicture> interfacePictures();
std::span<const CataloguedPicture> peoplePictures();
std::span<const CataloguedPicture> ghostPictures();
std::span<const CataloguedPicture> furniturePictures();
std::span<const CataloguedPicture> devicePictures();
std::span<const CataloguedPicture> thingPictures();

// The drawing made for `path` (every server picture, under pictures/, is an app's), or
// null when there is none (the renderer then draws the row as an interface piece: its
// shape, its colour and its caption).
DrawPicture drawingFor(std::string_view path);

// The interface look every button, bar and panel shares, and the stand-in for a path
// the catalogue has no drawing for.
void drawInterfacePiece(Canvas& canvas, const PictureRow& row);

}  // namespace assets
