/*
 * Gives the header's enums the names that reflection uses for them.
 */
#include "StoreRecords.h"

KV_ENUM_VALUES(store_test::MissionId, {"None", 0}, {"FirstDay", 1}, {"Car230kmh", 23}, {"Marathon", 45});
KV_ENUM(store_test::ItemKind, "Food", "Drink", "Weapon");
KV_ENUM(store_test::Quality, "Low", "Middle", "High");
