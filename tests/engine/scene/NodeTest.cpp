// The node tree (order, tags, invalid changes), the transform and what layers start with.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/ProbeLayer.h"

namespace zorvi::testing {
namespace {

class NodeTest : public DirectorFixture {
protected:
    // A node kept alive by the test.
    Node* make(int tag) {
        RefPtr<Node> n(Node::create());
        n->setTag(tag);
        // create hands out an autoreleased node; the reference in kept_ keeps the raw pointer
        // returned here valid until the test object is gone.
        kept_.push_back(n);
        return n.get();
    }
    static std::string tags(const std::vector<Node*>& nodes) {
        std::string out;
        for (const Node* n : nodes) out += (out.empty() ? "" : " ") + std::to_string(n->getTag());
        return out;
    }
    static std::string drawOrder(Node* root) {
        std::vector<Node*> seen;
        root->visitInDrawOrder([&](Node* n) { seen.push_back(n); });
        return tags(seen);
    }
    std::vector<RefPtr<Node>> kept_;
};

TEST_F(NodeTest, ChildrenAreOrderedByZThenByArrival) {
    Node* root = make(0);
    const std::pair<int, int> children[] = {{1, 0}, {2, -1}, {3, 0}, {4, 2}, {5, -1}};  // tag, z
    // Children with z -1 come first as 2 5, then z 0 as 1 3, then 4 with z 2; equal values keep
    // the order of adding. In the drawing the root stands between the negative ones and the rest.
    for (auto [tag, z] : children) root->addChild(make(tag), z);
    EXPECT_EQ(tags(root->getChildren()), "2 5 1 3 4");
    EXPECT_EQ(drawOrder(root), "2 5 0 1 3 4");

    // Re-ordering makes the child arrive anew among its equals.
    root->reorderChild(root->getChildByTag(1), 0);
    EXPECT_EQ(tags(root->getChildren()), "2 5 3 1 4");
    // Tag 4 joins 2 and 5 at z -1 and is placed last among them, as the newest.
    root->getChildByTag(4)->setZOrder(-1);
    EXPECT_EQ(tags(root->getChildren()), "2 5 4 3 1");
    EXPECT_EQ(root->getChildByTag(4)->getZOrder(), -1);

    // Draw order goes down the tree: a child's negative children come before it.
    root->getChildByTag(3)->addChild(make(6), -5);
    root->getChildByTag(3)->addChild(make(7), 0);
    // A z value counts only among siblings: 6 with -5 is drawn just before its parent 3, not
    // before 2 with -1.
    EXPECT_EQ(drawOrder(root), "2 5 4 0 6 3 7 1");
}

TEST_F(NodeTest, TagsFindAndRemoveChildren) {
    Node* root = make(0);
    Node* a = make(10);
    Node* b = make(10);
    // Taken before the first addition, so the test does not depend on how many references the pool
    // and kept_ hold. No frame may run in between, as emptying the pool would change the count.
    const unsigned outside = a->getReferenceCount();
    root->addChild(a);
    root->addChild(b, 0, 20);  // the tag given to addChild wins
    EXPECT_EQ(Node::create()->getTag(), Node::INVALID_TAG);
    EXPECT_EQ(b->getTag(), 20);
    // Both nodes were made with tag 10, but b got 20 on being added, so 10 finds a alone.
    EXPECT_EQ(root->getChildByTag(10), a);
    EXPECT_EQ(root->getChildByTag(99), nullptr);
    EXPECT_EQ(a->getParent(), root);

    root->removeChildByTag(99);  // none: nothing happens
    EXPECT_EQ(root->getChildrenCount(), 2u);
    root->removeChildByTag(20);
    EXPECT_EQ(b->getParent(), nullptr);
    a->removeFromParent();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    a->removeFromParent();  // no parent: nothing happens

    root->addChild(a);
    root->addChild(b);
    root->removeAllChildren();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(a->getParent(), nullptr);
    // The parent let go of its references.
    EXPECT_EQ(a->getReferenceCount(), outside);
}

TEST_F(NodeTest, InvalidAdditionsAreLoggedAndChangeNothing) {
    Node* root = make(0);
    Node* child = make(1);
    Node* grandchild = make(2);
    Node* other = make(3);
    root->addChild(child);
    child->addChild(grandchild);
    struct Case {
        const char* name;
        Node* parent;
        Node* child;
    };
    const Case cases[] = {
        {"null", root, nullptr},
        {"already has a parent", other, grandchild},
        {"itself", child, child},
        {"an ancestor", grandchild, root},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so a message from an earlier one cannot satisfy the
        // check.
        LogCapture log;
        // The cases share one tree, so a change let through by one would show in the ones after it
        // too. Accepting an ancestor would close a loop that no walk down the tree could leave.
        c.parent->addChild(c.child);
        EXPECT_TRUE(log.contains("ignored"));
        EXPECT_EQ(tags(root->getChildren()), "1");
        EXPECT_EQ(tags(child->getChildren()), "2");
        EXPECT_EQ(grandchild->getChildrenCount(), 0u);
        EXPECT_EQ(other->getChildrenCount(), 0u);
        EXPECT_EQ(root->getParent(), nullptr);
    }
}

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(NodeTest, TransformPlacesTheRectangleInTheParent) {
    struct Case {
        const char* name;
        std::function<void(Node*)> setup;
        Rect boundingBox;
        Vec2 local;  // a point of the node
        Vec2 inParent;
    };
    const Case cases[] = {
        {"position only", [](Node*) {}, Rect(10, 20, 100, 50), {0, 0}, {10, 20}},
        {"centre anchor", [](Node* n) { n->setAnchorPoint({0.5f, 0.5f}); }, Rect(-40, -5, 100, 50),
         {50, 25}, {10, 20}},
        {"scale turns around the anchor",
         [](Node* n) {
             n->setAnchorPoint({0.5f, 0.5f});
             // The anchor lies at (10, 20). The corner is (50, 25) away from it and doubles to
             // (100, 50), which gives -90 and -30 for the box; the opposite corner lands on (110,
             // 70).
             n->setScale(2);
         },
         Rect(-90, -30, 200, 100), {100, 50}, {110, 70}},
        {"scale x and y apart",
         [](Node* n) {
             n->setScaleX(2);
             n->setScaleY(0.5f);
         },
         Rect(10, 20, 200, 25), {100, 50}, {210, 45}},
        {"rotation is clockwise",
         [](Node* n) {
             n->setAnchorPoint({0.5f, 0.5f});
             // The point (100, 25) lies 50 to the right of the anchor, and a clockwise quarter
             // turn puts it 50 below: (10, 20 - 50) = (10, -30). The box swaps its sides to 50 x
             // 100.
             n->setRotation(90);
         },
         Rect(-15, -30, 50, 100), {100, 25}, {10, -30}},
        {"ignored anchor: the position is the corner",
         [](Node* n) {
             n->setIgnoreAnchorPointForPosition(true);
             n->setAnchorPoint({0.5f, 0.5f});
         },
         Rect(10, 20, 100, 50), {0, 0}, {10, 20}},
        {"ignored anchor still scales around it",
         [](Node* n) {
             n->setIgnoreAnchorPointForPosition(true);
             n->setAnchorPoint({0.5f, 0.5f});
             // The corner starts at (10, 20), so the anchor is at (60, 45). Half of (50, 25) back
             // from there is (35, 32.5), the new corner.
             n->setScale(0.5f);
         },
         Rect(35, 32.5f, 50, 25), {0, 0}, {35, 32.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> n(Node::create());
        n->setContentSize({100, 50});
        n->setPosition(10, 20);
        c.setup(n.get());
        const Rect box = n->getBoundingBox();
        expectNear(box.origin, c.boundingBox.origin);
        EXPECT_NEAR(box.size.width, c.boundingBox.size.width, 1e-3f);
        EXPECT_NEAR(box.size.height, c.boundingBox.size.height, 1e-3f);
        // The node has no parent, so world space and the parent's space are the same here.
        expectNear(n->convertToWorldSpace(c.local), c.inParent);
        expectNear(n->convertToNodeSpace(c.inParent), c.local);
    }
}

TEST_F(NodeTest, WorldSpaceGoesThroughEveryAncestor) {
    Node* root = make(0);
    Node* parent = make(1);
    Node* child = make(2);
    root->setPosition(5, 5);
    parent->setPosition(100, 100);
    parent->setScale(2);
    child->setPosition(10, 10);
    root->addChild(parent);
    parent->addChild(child);
    // From the child outwards: 10 x 2 + 100 + 5 = 125. One unit in the child is two in the world,
    // hence 127 for the next point.
    expectNear(child->convertToWorldSpace({0, 0}), {125, 125});
    expectNear(child->convertToWorldSpace({1, 0}), {127, 125});
    expectNear(child->convertToNodeSpace({125, 125}), {0, 0});

    // A zero scale cannot be inverted: the point comes back unchanged instead of as NaN.
    parent->setScale(0);
    expectNear(child->convertToNodeSpace({7, 8}), {7, 8});
}

TEST_F(NodeTest, VisibilityInTreeNeedsEveryAncestor) {
    Node* root = make(0);
    Node* mid = make(1);
    Node* leaf = make(2);
    root->addChild(mid);
    mid->addChild(leaf);
    struct Case {
        Node* hidden;
        bool leafVisible;
    };
    for (const Case& c : {Case{nullptr, true}, Case{leaf, false}, Case{mid, false}, Case{root, false}}) {
        // Sets all three flags anew for each case, so nothing stays hidden from the case before;
        // with nullptr all are visible.
        for (Node* n : {root, mid, leaf}) n->setVisible(n != c.hidden);
        EXPECT_EQ(leaf->isVisibleInTree(), c.leafVisible) << (c.hidden ? c.hidden->getTag() : -1);
        // The node's own flag tells nothing about its ancestors: hiding mid leaves it true while
        // the leaf is not visible in the tree.
        EXPECT_EQ(leaf->isVisible(), c.hidden != leaf);
    }
}

TEST_F(NodeTest, UserObjectIsRetainedUntilReplaced) {
    RefPtr<Node> holder(Node::create());
    RefPtr<Node> first(Node::create());
    RefPtr<Node> second(Node::create());
    const unsigned base = first->getReferenceCount();
    holder->setUserObject(first.get());
    EXPECT_EQ(first->getReferenceCount(), base + 1);
    holder->setUserObject(second.get());
    EXPECT_EQ(first->getReferenceCount(), base);
    EXPECT_EQ(holder->getUserObject(), second.get());
    int data = 7;
    // User data, unlike the user object, is a bare pointer without a reference count.
    holder->setUserData(&data);
    EXPECT_EQ(holder->getUserData(), &data);
}

TEST_F(NodeTest, LayersStartAtTheWindowSizeAndArePlacedByTheirCorner) {
    // The size has to be set before the layers are made, since they take it when created.
    director()->setWinSize({1080, 1920});
    RefPtr<LayerColor> full(LayerColor::create());
    EXPECT_EQ(full->getContentSize(), Size(1080, 1920));
    EXPECT_EQ(full->getColor4B(), Color4B(0, 0, 0, 0));

    RefPtr<LayerColor> band(LayerColor::create(Color4B(0, 2, 27, 255), 564, 100));
    EXPECT_EQ(band->getContentSize(), Size(564, 100));
    EXPECT_EQ(band->getColor4B(), Color4B(0, 2, 27, 255));
    band->setPosition(20, 30);
    // No anchor is subtracted: the position (20, 30) is the box's own origin.
    EXPECT_EQ(band->getBoundingBox(), Rect(20, 30, 564, 100));
    band->changeWidthAndHeight(10, 20);
    EXPECT_EQ(band->getContentSize(), Size(10, 20));

    RefPtr<Scene> scene(Scene::create());
    EXPECT_EQ(scene->getBoundingBox(), Rect(0, 0, 1080, 1920));
}

TEST_F(NodeTest, ClassNamesLeaveOutTheNamespace) {
    RefPtr<Node> node(Node::create());
    RefPtr<LayerColor> layer(LayerColor::create());
    RefPtr<ProbeLayer> probe(ProbeLayer::create(journal_, "p"));
    probe->quiet = true;
    EXPECT_EQ(node->getClassName(), "Node");
    EXPECT_EQ(layer->getClassName(), "LayerColor");
    EXPECT_EQ(probe->getClassName(), "ProbeLayer");
}

}  // namespace
}  // namespace zorvi::testing
