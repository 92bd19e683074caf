// Laying the constituents out for the size the container gives the control.

#include "core/velkoro_private.h"
#include "view/layout.h"

namespace velkoro {

void VelkoroPrivate::Resize() {
  bool three_d_with_border = host_.SurfaceAppearance() != 0 && host_.SurfaceBorderStyle() != 0;
  LayOutConstituents(ui_, host_.SurfaceWidth(), host_.SurfaceHeight(), three_d_with_border);
}

}  // namespace velkoro
