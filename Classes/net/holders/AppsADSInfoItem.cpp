/*
 * Creates items autoreleased, so whoever wants to keep one must retain it.
 */
#include "net/holders/AppsADSInfoItem.h"

AppsADSInfoItem* AppsADSInfoItem::create() {
    auto* item = new AppsADSInfoItem();
    item->autorelease();
    return item;
}
