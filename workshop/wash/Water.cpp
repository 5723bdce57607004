#include "workshop/wash/Water.h"

#include "platform/core/Host.h"

namespace {
struct WaterState {
    host::Ref<host::Collider> collider;
};
} // namespace

host::Ref<host::Collider>& Water::collider() {
    return host::Host::Current().State<WaterState>().collider;
}
