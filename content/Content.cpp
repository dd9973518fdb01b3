#include "content/Content.h"

namespace ff {

void registerContent() {}

}  // namespace ff
