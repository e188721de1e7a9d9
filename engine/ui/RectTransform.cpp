#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

KV_REGISTER_COMPONENT(RectTransform);

void RectTransform::Reflect(Reflector<RectTransform>& r) {
    r.field("anchoredPosition", &RectTransform::anchoredPosition).field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
