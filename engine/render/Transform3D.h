#pragma once

#include "engine/Types.h"

namespace pine {

class Node;

// An affine transform of 3D space, enough for nodes turned about the x axis:
// x' = m[0] . (x, y, z, 1), and so on for y' and z'.
struct Transform3D {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Transform3D fromAffine(const Affine& t) {
        Transform3D r;
        r.m[0][0] = t.a, r.m[0][1] = t.c, r.m[0][3] = t.tx;
        r.m[1][0] = t.b, r.m[1][1] = t.d, r.m[1][3] = t.ty;
        return r;
    }

    // this ∘ o: first o, then this.
    Transform3D operator*(const Transform3D& o) const {
        Transform3D r;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j) {
                float v = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
                r.m[i][j] = j == 3 ? v + m[i][3] : v;
            }
        }
        return r;
    }
};

// The node's own transform within its parent. Without a turn about the x axis it is
// Node::nodeToParentTransform itself; with one, the turn tips the node out of the
// plane (its top towards the viewer for positive angles), which the flat transform
// only foreshortens.
Transform3D nodeToParentTransform3D(const Node& node);

}  // namespace pine
