#include "engine/ui/Control.h"
#include "engine/ui/PanelFX.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ProgressBar.h"

#include <type_traits>
#include <typeinfo>

namespace UI {

namespace {

// True while the class declares no update of its own: the member found is the base's walk.
template <class Type>
constexpr bool kInheritsPlainWalk = std::is_same_v<decltype(&Type::update), void (cControl::*)()>;

static_assert(kInheritsPlainWalk<cPicture> && kInheritsPlainWalk<cProgressBar> && kInheritsPlainWalk<cPanelFX>,
              "a class listed below declares its own update");

} // namespace

// The common classes whose update is the plain walk over the children, matched exactly: a
// derived class may have work of its own.
bool cControl::hasPlainWalkUpdate() const
{
    const std::type_info& type = typeid(*this);
    return type == typeid(cControl) || type == typeid(cPicture) || type == typeid(cProgressBar) ||
           type == typeid(cPanelFX);
}

} // namespace UI
