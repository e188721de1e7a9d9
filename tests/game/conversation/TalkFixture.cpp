#include "TalkFixture.h"

namespace talk_test {

KV_REGISTER_COMPONENT(RowListener);

}  // namespace talk_test
