/*
 * Makes autoreleased items, which live on only while something retains them.
 */
#include "net/holders/AppsInfoItem.h"

AppsInfoItem* AppsInfoItem::create() {
    auto* item = new AppsInfoItem();
    item->autorelease();
    return item;
}
