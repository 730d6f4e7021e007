// The component tree: the list's iterators through removals, the registry's
// room, and the root task's three states.
#include "world/components/component_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"

namespace kwal::testing {
namespace {

// Both fixtures clear this shared trace in SetUp, because destructors write to it as well and
// records of an earlier test would break the exact order that the tests compare.
std::vector<std::string> g_trace;

// A leaf that records its steps and can run an action in its own `Ctrl`.
class Probe : public CComponentAdapter {
 public:
  Probe(IComponent* parent, std::string name) : CComponentAdapter(parent), name_(std::move(name)) {}
  ~Probe() override { g_trace.push_back(name_ + "~"); }
  void Ctrl() override {
    g_trace.push_back(name_);
    // The name is recorded before the action and nothing follows the action, because it may delete
    // this very probe. A self-removing b therefore leaves "b" and then "b~".
    if (on_ctrl) on_ctrl(this);
  }
  void Disp() override { g_trace.push_back(name_ + " disp"); }
  // Each leaf answers 1 wherever the point lies, so the root's result is simply the number of
  // leaves reached, through containers too.
  int HitTest(float, float, float, float) override { return 1; }
  std::function<void(Probe*)> on_ctrl;

 private:
  std::string name_;
};

// A list of plain nodes, for the iterator rules alone.
class Node : public CComponentAdapter {
 public:
  // A node has no parent component. Once appended it belongs to the list, whose Clear deletes it,
  // so appended nodes must come from new.
  explicit Node(std::string name) : CComponentAdapter(nullptr), name(std::move(name)) {}
  ~Node() override { g_trace.push_back(name + "~"); }
  std::string name;
};

// A null node becomes "-", so the end of a walk compares like any name. The cast holds only
// because these lists contain nothing but Node.
std::string NameOf(INode* node) { return node == nullptr ? "-" : static_cast<Node*>(node)->name; }

class ComponentListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_trace.clear();
    for (const char* name : {"a", "b", "c"}) {
      nodes_.push_back(new Node(name));
      list_.AddTail(nodes_.back());
    }
  }
  CList list_;
  std::vector<Node*> nodes_;
};

// Each case builds a fresh list of a, b, c, walks to one node, removes one and checks where the
// walk goes. With b current and b removed, the iterator stays valid and the following Next gives
// c, so no node is skipped or seen twice.
TEST_F(ComponentListTest, RemovalsKeepTheWalkByTheNotificationRules) {
  struct Case {
    const char* what;
    int stand_on;  // the node the walk stands on
    int remove;    // the node removed
    bool valid_after;
    const char* next;  // what the next Next yields
  };
  const Case kCases[] = {
      {"the current middle node: on to the one after it", 1, 1, true, "c"},
      {"the current first node: the new first, not valid until then", 0, 0, false, "b"},
      {"the current last node: the walk ends", 2, 2, true, "-"},
      {"a node other than current or first: untouched", 0, 2, true, "b"},
      {"the first while standing further on: untouched", 1, 0, true, "c"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    CList list;
    std::vector<Node*> nodes;
    for (const char* name : {"a", "b", "c"}) {
      nodes.push_back(new Node(name));
      list.AddTail(nodes.back());
    }
    IIterator* it = list.CreateIterator();
    it->Reset();
    for (int i = 0; i < c.stand_on; ++i) it->Next();
    ASSERT_EQ(NameOf(it->Current()), nodes[static_cast<std::size_t>(c.stand_on)]->name);
    // Remove returns 2 for a node it found; a node that is not in the list gives 3.
    EXPECT_EQ(list.Remove(nodes[static_cast<std::size_t>(c.remove)]), 2);
    // Validity is read before Next, because removing the current first node leaves the iterator
    // invalid only until Next moves it to the new first.
    EXPECT_EQ(it->IsValid(), c.valid_after);
    EXPECT_EQ(NameOf(it->Next()), c.next);
  }
}

TEST_F(ComponentListTest, RemovingTheOnlyNodeEndsEveryIteratorUntilAnAppend) {
  CList list;
  Node* only = new Node("only");
  list.AddTail(only);
  IIterator* first = list.CreateIterator();
  // The second iterator is never reset before the removal, so the loop below shows that the end
  // reaches an idle iterator as well as a walking one.
  IIterator* second = list.CreateIterator();
  first->Reset();
  list.Remove(only);
  for (IIterator* it : {first, second}) {
    EXPECT_EQ(it->HasNext(), 0);
    it->Reset();
    EXPECT_FALSE(it->IsValid());
    EXPECT_EQ(it->Next(), nullptr);
  }
  list.AddTail(new Node("again"));
  first->Reset();
  EXPECT_TRUE(first->IsValid()) << "Begin re-armed it";
  EXPECT_EQ(NameOf(first->Current()), "again");
}

TEST_F(ComponentListTest, TwoIteratorsSurviveEachOthersRemovals) {
  IIterator* outer = list_.CreateIterator();
  IIterator* inner = list_.CreateIterator();
  std::vector<std::string> seen;
  outer->Reset();
  while (outer->IsValid()) {
    const std::string name = NameOf(outer->Current());
    seen.push_back(name);
    if (name == "a") {
      // While the outer walk stands on a, an inner walk over the siblings
      // removes b and then a itself.
      inner->Reset();
      while (inner->IsValid()) {
        INode* node = inner->Current();
        // The inner walk steps on before the removal, so it already stands on c when b goes and
        // its own position is not disturbed.
        inner->Next();
        if (NameOf(node) == "b") list_.Remove(node);
      }
      // Here a is both the outer walk's current node and the list's first, so the outer iterator
      // turns invalid. The Next below must come before the loop tests IsValid again; it yields c,
      // the new first, since b is already gone.
      list_.Remove(nodes_[0]);
    }
    outer->Next();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(list_.count(), 1);
  inner->Reset();
  EXPECT_EQ(NameOf(inner->Current()), "c");
  EXPECT_EQ(inner->Count(), 1);
}

TEST_F(ComponentListTest, ANodeNotInTheListAndAnUnregisteredIteratorChangeNothing) {
  Node stranger("stranger");
  EXPECT_EQ(list_.Remove(&stranger), 3);
  CList other;
  IIterator* foreign = other.CreateIterator();
  list_.CreateIterator();
  // The foreign iterator is registered with the other list, so no match is found here and the one
  // iterator made just above stays counted.
  list_.RemoveFirstMatch(foreign);
  EXPECT_EQ(list_.IteratorCount(), 1);
  list_.Clear();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a~", "b~", "c~"}));
  EXPECT_EQ(list_.count(), 0);
}

// Room grows when the count reaches it, so 127 iterators fit in 128 and the next one makes it 256.
// It shrinks only when fewer than room minus 128 remain: 128 left keeps 256, 127 left returns to
// 128.
TEST(IteratorRegistryTest, RoomGrowsAndShrinksBy128) {
  CList list;
  std::vector<IIterator*> iterators;
  for (int i = 0; i < 127; ++i) iterators.push_back(list.CreateIterator());
  EXPECT_EQ(list.IteratorCapacity(), 128);
  iterators.push_back(list.CreateIterator());
  EXPECT_EQ(list.IteratorCapacity(), 256) << "the 128th registration grows it";
  iterators.push_back(list.CreateIterator());
  EXPECT_EQ(list.IteratorCount(), 129);
  list.RemoveFirstMatch(iterators.back());
  iterators.pop_back();
  EXPECT_EQ(list.IteratorCapacity(), 256) << "128 left is not fewer than 256 - 128";
  list.RemoveFirstMatch(iterators.front());
  EXPECT_EQ(list.IteratorCount(), 127);
  EXPECT_EQ(list.IteratorCapacity(), 128);
  EXPECT_EQ(iterators[1]->Count(), 0) << "an iterator counts its list's nodes";
}

class ComponentRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The heap is set up first because the list head itself is allocated from it. The state stack
    // is cleared so that no pause is in force when the root runs.
    MallocInit();
    ClearGameStateStack();
    g_trace.clear();
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    CreateComponentRoot(list_);
    ASSERT_NE(GetComponentRoot(), nullptr);
  }
  void TearDown() override {
    // The root is killed while its task list still exists; the list goes next, and the heap is set
    // up anew only when nothing here uses it.
    KillComponentRoot();
    KillTaskList(list_);
    ClearGameStateStack();
    MallocInit();
  }
  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(ComponentRootTest, AComponentThatRemovesItselfGoesAtOnceAndTheWalkGoesOn) {
  CComponentRoot* root = GetComponentRoot();
  new Probe(root, "a");
  auto* b = new Probe(root, "b");
  new Probe(root, "c");
  auto* box = new CComponentContainer(root);
  new Probe(box, "inner");
  // The probe removes itself through its parent in the middle of the root's walk. Its destructor
  // runs at once, the walk continues with c, and b gets no Disp, since all Ctrl calls come before
  // the first Disp.
  b->on_ctrl = [](Probe* self) { self->GetParent()->RemoveChild(self); };
  RunTaskList(list_);
  EXPECT_EQ(g_trace,
            (std::vector<std::string>{"a", "b", "b~", "c", "inner", "a disp", "c disp", "inner disp"}));
  EXPECT_EQ(root->HitTest(0, 0, 0, 1), 3) << "a, c and the container's one";
  EXPECT_EQ(static_cast<IComponent*>(box)->GetParent(), root);
  EXPECT_EQ(root->GetParent(), nullptr);
}

TEST_F(ComponentRootTest, TheFirstChildRemovingItselfHandsTheWalkToTheNewFirst) {
  CComponentRoot* root = GetComponentRoot();
  auto* a = new Probe(root, "a");
  new Probe(root, "b");
  // Removing the first child leaves the walk's iterator invalid for a moment. The tree must still
  // advance to b rather than take this as the end.
  a->on_ctrl = [](Probe* self) { self->GetParent()->RemoveChild(self); };
  RunTaskList(list_);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a", "a~", "b", "b disp"}));
}

TEST_F(ComponentRootTest, APauseFreezesTheTreeAndAKillClearsItThenEndsTheTask) {
  CComponentRoot* root = GetComponentRoot();
  new Probe(root, "a");
  // With state 1 set, the root skips Ctrl for its children but still calls Disp, so the trace
  // holds only "a disp".
  SetGameState(1);
  RunTaskList(list_);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a disp"}));
  SetGameState(0);
  CreateComponentRoot(list_);
  EXPECT_EQ(GetComponentRoot(), root) << "one root at a time";
  g_trace.clear();
  // The node's address is kept because GetComponentRoot gives null right after the kill, while the
  // task itself ends only in the next RunTaskList.
  SYSTEM_TASK* node = &root->task_node;
  KillComponentRoot();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a~"})) << "cleared at the request";
  EXPECT_EQ(GetComponentRoot(), nullptr);
  KillComponentRoot();  // no root: nothing
  RunTaskList(list_);
  EXPECT_NE(node->tag, kLiveTaskTag) << "its kill state ended it";
  CreateComponentRoot(list_);
  EXPECT_NE(GetComponentRoot(), nullptr) << "a new stage makes a new one";
}

}  // namespace
}  // namespace kwal::testing
