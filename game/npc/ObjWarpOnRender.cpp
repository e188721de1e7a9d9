/*
 * Passes the became-visible event on to DeskObjManager, and does nothing when no manager exists.
 */
#include "game/npc/ObjWarpOnRender.h"

#include "game/npc/DeskObjManager.h"

namespace game {

KV_REGISTER_COMPONENT(ObjWarpOnRender);

void ObjWarpOnRender::OnBecameVisible() {
    if (DeskObjManager* props = DeskObjManager::Instance()) props->WarpDanbelKickBoxing();
}

}  // namespace game
