/*
 * Runs the drawing chosen for a row on a fresh canvas and hands back the encoded result.
 */
#include "PictureRenderer.h"

#include "Canvas.h"
#include "PictureCatalogue.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <stdexcept>

namespace assets {

RenderedPicture renderPicture(const PictureRow& row, EmojiFont& emoji) {
    try {
        Canvas canvas(row.width, row.height, &emoji);
        const DrawPicture draw = drawingFor(row.path);
        (draw ? draw : drawInterfacePiece)(canvas, row);
        return {canvas.png(), canvas.texts()};
    } catch (const std::runtime_error& error) {
        // The path is put in front because the inner message may not say which picture failed.
        throw std::runtime_error(row.path + ": " + error.what());
    }
}

void releaseRenderingCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace assets
