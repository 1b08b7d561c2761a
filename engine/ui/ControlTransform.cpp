/*
 * Keeps a control's local and world matrices and rebuilds them on demand. A setter stores its
 * value and marks the local matrix, which also marks the world matrices of the children; a read of
 * the world matrix rebuilds what is marked, asking the parent for its own on the way. The rebuild
 * methods are const for the sake of the getters, yet write the matrices and the marks.
 */
#include "engine/ui/Control.h"

#include "engine/base/MathUtils.h"

namespace UI {

void cControl::setPosition(const Vector2& position)
{
    m_position = position;
    invalidateLocalTransform();
}

void cControl::setScale(const Vector2& scale)
{
    m_scale = scale;
    invalidateLocalTransform();
}

void cControl::setAngle(float angle)
{
    m_angle = angle;
    invalidateLocalTransform();
}

void cControl::setTransformOffset(const Vector2& offset)
{
    m_transformOffset = offset;
    invalidateLocalTransform();
}

void cControl::setHalfSize(const Vector2& halfSize)
{
    m_halfSize = halfSize;
    invalidateLocalTransform();
}

void cControl::setTransformFlag(unsigned flag, bool on)
{
    if (on)
        m_transformFlags |= flag;
    else
        m_transformFlags &= ~flag;
    invalidateLocalTransform();
}

void cControl::setInheritTransform(bool inherit)
{
    if (inherit == m_inheritTransform)
        return;
    m_inheritTransform = inherit;
    // The children are marked even when this control was marked already: while it did not
    // inherit, a move of its parent marked it without marking them.
    m_worldDirty = false;
    invalidateWorldTransform();
}

void cControl::invalidateTransform()
{
    invalidateLocalTransform();
    invalidateWorldTransform();
}

void cControl::invalidateLocalTransform()
{
    // A control already marked has passed the mark on. A child that inherits can clear its own
    // mark only through this control's getWorldMatrix, which clears the marks here as well.
    if (!m_localDirty)
        for (std::size_t i = 0; i < m_children.size(); ++i)
            m_children[i]->invalidateWorldTransform();
    m_localDirty = true;
}

void cControl::invalidateWorldTransform()
{
    // A control that does not inherit has a world matrix equal to its local one, so a move above
    // it changes nothing for its children and the walk stops here.
    if (m_inheritTransform && !m_worldDirty)
        for (std::size_t i = 0; i < m_children.size(); ++i)
            m_children[i]->invalidateWorldTransform();
    m_worldDirty = true;
}

void cControl::updateTransform()
{
    if (m_localDirty || m_worldDirty)
        rebuildWorldMatrix();
}

const Matrix3& cControl::getLocalMatrix() const
{
    if (m_localDirty)
        rebuildLocalMatrix();
    return m_localMatrix;
}

const Matrix3& cControl::getWorldMatrix() const
{
    if (m_localDirty || m_worldDirty)
        rebuildWorldMatrix();
    return m_worldMatrix;
}

Vector2 cControl::getWorldPosition() const
{
    const Matrix3& world = getWorldMatrix();
    return Vector2(world.m[2][0], world.m[2][1]);
}

Vector2 cControl::getWorldScale() const
{
    const Matrix3& world = getWorldMatrix();
    return Vector2(world.m[0][0], world.m[1][1]);
}

void cControl::rebuildLocalMatrix() const
{
    m_localMatrix.setTranslation(m_transformOffset);
    // Mirroring across the horizontal axis flips y, across the vertical axis x.
    const Vector2 scale((m_transformFlags & TRANSFORM_MIRROR_Y) ? -m_scale.x : m_scale.x,
                        (m_transformFlags & TRANSFORM_MIRROR_X) ? -m_scale.y : m_scale.y);
    if (scale.x != 1.0f || scale.y != 1.0f)
        m_localMatrix.scale(scale);
    if (m_angle != 0.0f)
        m_localMatrix.rotate(m_angle * Math::degToRad);
    // Added to the finished matrix, so neither scale nor angle touches it. With position (100, 50)
    // and half size (20, 10) the translation is (120, 60), or (100, 50) when TRANSFORM_CENTERED is
    // set.
    Vector2 translation = m_position;
    if (!(m_transformFlags & TRANSFORM_CENTERED))
        translation += m_halfSize;
    m_localMatrix.m[2][0] += translation.x;
    m_localMatrix.m[2][1] += translation.y;
    m_localDirty = false;
}

void cControl::rebuildWorldMatrix() const
{
    // getLocalMatrix clears the local mark, so both marks are clear at the end. The local matrix
    // stands on the left because the translation lies in the third row.
    const Matrix3& local = getLocalMatrix();
    if (m_parent && m_inheritTransform)
        m_worldMatrix = local * m_parent->getWorldMatrix();
    else
        m_worldMatrix = local;
    m_worldDirty = false;
}

} // namespace UI
