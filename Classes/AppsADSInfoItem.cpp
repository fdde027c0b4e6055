/*
 * Creates autoreleased items, so a caller that keeps one must retain it.
 */
#include "AppsADSInfoItem.h"

AppsADSInfoItem* AppsADSInfoItem::create() {
    auto* item = new AppsADSInfoItem();
    item->autorelease();
    return item;
}
