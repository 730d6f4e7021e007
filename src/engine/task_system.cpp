/*
 * Creates class tasks, links them into two circular rings (a list's run ring and an owner's child
 * ring), and takes them apart again. TaskNew allocates a block and parks the placement in
 * g_pending. The SystemTask constructor run in that block uses it up, so construction has to
 * follow before the next TaskNew. Killing goes in steps: KillTaskNow runs the kill hook and swaps
 * the node's exec, while the node stays linked. DestroyTaskNode later runs the destructor, which
 * unlinks the node, and then frees the block.
 */
#include "engine/task_system.h"

#include "engine/task_lifecycle.h"
#include "platform/log.h"

namespace kwal {
namespace {

// What the last TaskNew asked for; the SystemTask constructor takes it.
struct PendingCreation {
  // True from a successful TaskNew until the SystemTask constructor. That base is constructed
  // first, so a derived constructor may already create further tasks.
  bool active = false;
  SYSTEM_TASK* list = nullptr;
  SYSTEM_TASK* insert_after = nullptr;
  SYSTEM_TASK* owner = nullptr;
  // Becomes the node's owned_anchor: what OwnedAlloc links further blocks to and what
  // DestroyTaskNode frees.
  void* block = nullptr;
};
PendingCreation g_pending;

void NoKillHook(SYSTEM_TASK*) {}
ResumeCode IdleExec(SYSTEM_TASK*) { return ResumeCode::kNextNode; }

// The hook is replaced before it is called, so it runs once even though both KillTaskNow and
// DestroyTaskNode come through here.
void CallAndClearKillHook(SYSTEM_TASK& node) {
  const TaskKillHook hook = node.kill_hook;
  node.kill_hook = &NoKillHook;
  if (hook != nullptr) hook(&node);
}

// Passing the head's prev as `after` appends at the end of the list. The old after->next must be
// used before the last line overwrites it.
void InsertIntoRunRing(SYSTEM_TASK& node, SYSTEM_TASK* after) {
  node.prev = after;
  node.next = after->next;
  after->next->prev = &node;
  after->next = &node;
}

// Ends with the node linked to itself, so unlinking it again would touch no other node.
void UnlinkFromRunRing(SYSTEM_TASK& node) {
  node.prev->next = node.next;
  node.next->prev = node.prev;
  node.prev = &node;
  node.next = &node;
}

// A later child goes in front of the first child, that is at the end of the ring.
void AddChild(SYSTEM_TASK* owner, SYSTEM_TASK& child) {
  child.owner = owner;
  child.first_child = nullptr;
  child.child_count = 0;
  child.next_sibling = &child;
  child.prev_sibling = &child;
  if (owner == nullptr) return;
  ++owner->child_count;
  SYSTEM_TASK* first = owner->first_child;
  if (first == nullptr) {
    owner->first_child = &child;
    return;
  }
  // The ring has no null end: first->prev_sibling is the last child. With A and B present, adding
  // C gives A, B, C, and A's prev_sibling becomes C.
  child.next_sibling = first;
  child.prev_sibling = first->prev_sibling;
  first->prev_sibling->next_sibling = &child;
  first->prev_sibling = &child;
}

void DetachFromOwner(SYSTEM_TASK& node) {
  SYSTEM_TASK* owner = node.owner;
  if (owner == nullptr) return;
  --owner->child_count;
  // The count is already lowered, so 0 means this was the only child. Otherwise the next sibling
  // becomes first, read here before the node is linked to itself below.
  if (owner->first_child == &node) owner->first_child = owner->child_count == 0 ? nullptr : node.next_sibling;
  node.prev_sibling->next_sibling = node.next_sibling;
  node.next_sibling->prev_sibling = node.prev_sibling;
  node.next_sibling = &node;
  node.prev_sibling = &node;
  node.owner = nullptr;
}

// Children are never destroyed with their owner: they lose it and run on.
void OrphanChildren(SYSTEM_TASK& node) {
  SYSTEM_TASK* child = node.first_child;
  // The count ends the walk, since a ring never reaches null. The next child is read before the
  // current one is cut loose.
  for (int i = 0; i < node.child_count && child != nullptr; ++i) {
    SYSTEM_TASK* next = child->next_sibling;
    child->owner = nullptr;
    child->next_sibling = child;
    child->prev_sibling = child;
    child = next;
  }
  node.first_child = nullptr;
  node.child_count = 0;
}

// Done once per node (flag 0x20), so a second destruction does not unlink twice.
void DetachNode(SYSTEM_TASK& node) {
  if ((node.flags & kTaskFlagDestructed) != 0) return;
  UnlinkFromRunRing(node);
  node.serial = 0;
  node.tag = 0;
  DetachFromOwner(node);
  OrphanChildren(node);
  node.flags |= kTaskFlagDestructed;
}

}  // namespace

// Without a pending TaskNew the node stays linked only to itself, so the destructor can still
// unlink it without harm.
SystemTask::SystemTask() : SystemTaskNode{} {
  SYSTEM_TASK& node = task_node;
  node.exec = &IdleExec;
  node.kill_hook = &NoKillHook;
  node.flags = kTaskFlagClassTask;
  node.prev = node.next = &node;
  node.next_sibling = node.prev_sibling = &node;
  if (!g_pending.active) {
    platform::LogError("KZ_ERROR: SystemTask: constructed without TaskNew; the task is in no list");
    return;
  }
  g_pending.active = false;
  node.list = g_pending.list;
  InsertIntoRunRing(node, g_pending.insert_after);
  AddChild(g_pending.owner, node);
  node.serial = TakeTaskSerial();
  node.tag = kLiveTaskTag;
  node.owned_anchor = g_pending.block;
}

SystemTask::~SystemTask() { DetachNode(task_node); }

// Runs after the SystemTask constructor, so the state dispatcher replaces IdleExec. The flag is
// added with |= to keep kTaskFlagClassTask, which StateTaskOf needs through ClassTaskOf.
SystemTask2::SystemTask2() {
  SYSTEM_TASK& node = task_node;
  node.flags |= kTaskFlagStateTask;
  node.first_state = nullptr;
  node.current_state = nullptr;
  node.exec = &StateDispatcherExec;
}

SystemTask2::~SystemTask2() = default;

void SystemTask2::NextState() { LeaveStateAndResume(*this, &ResumeStatesExec); }

// Only exec changes here; the kill hook, the serial and both rings are left alone until the next
// visit.
void SystemTask2::Kill() { task_node.exec = &KillSelfExec; }

SystemTask* ClassTaskOf(SYSTEM_TASK* node) {
  // The flag must be tested before the cast: a list head is a bare SYSTEM_TASK with no SystemTask
  // around it.
  if (node == nullptr || (node->flags & kTaskFlagClassTask) == 0) return nullptr;
  // The node is the first member of the standard-layout SystemTaskNode, a base of SystemTask.
  return static_cast<SystemTask*>(reinterpret_cast<SystemTaskNode*>(node));
}

SystemTask2* StateTaskOf(SYSTEM_TASK* node) {
  if (node == nullptr || (node->flags & kTaskFlagStateTask) == 0) return nullptr;
  return static_cast<SystemTask2*>(ClassTaskOf(node));
}

void* TaskNew(std::size_t size, SYSTEM_TASK* list, SYSTEM_TASK* insert_after, SYSTEM_TASK* owner) {
  if (list == nullptr || insert_after == nullptr) {
    platform::LogError("KZ_ERROR: TaskNew: no list or insertion point");
    return nullptr;
  }
  void* block = TaskAlloc(size);
  if (block == nullptr) return nullptr;
  // Set only once the block exists, so a failed call leaves g_pending as it was.
  g_pending = {true, list, insert_after, owner, block};
  return block;
}

SYSTEM_TASK* CurrentTaskForSpawn() {
  SYSTEM_TASK* current = CurrentTask();
  if (current == nullptr) platform::LogError("KZ_ERROR: SpawnTask: no current task to create under");
  return current;
}

void TaskListHeadInit(SYSTEM_TASK* head, TaskListInit init_callback) {
  if (head == nullptr) {
    platform::LogError("KZ_ERROR: TaskListHeadInit: no node");
    return;
  }
  SYSTEM_TASK* node = ::new (static_cast<void*>(head)) SYSTEM_TASK{};
  node->exec = &task_lifecycle::ListEndExec;
  node->kill_hook = &NoKillHook;
  node->serial = kListHeadSerial;
  // A head linked to itself is an empty list. All fields must be set before RunTaskList, which
  // runs this node.
  node->list = node->prev = node->next = node;
  node->next_sibling = node->prev_sibling = node;
  node->init_callback = init_callback;
  RunTaskList(node);
}

void KillTaskList(SYSTEM_TASK* head) {
  if (head == nullptr) return;
  const SYSTEM_TASK* current = CurrentTask();
  // A head's list is itself, so this also refuses while the head is the current node, as during
  // its init callback.
  if (current != nullptr && current->list == head) {
    platform::LogError("KZ_ERROR: KillTaskList: the list is being run; not killed");
    return;
  }
  SYSTEM_TASK* node = head->next;
  while (node != head) {
    // Read first, because destroying the node frees its memory. The head goes last, since the loop
    // needs it to recognise the end.
    SYSTEM_TASK* next = node->next;
    task_lifecycle::DestroyTaskNode(node);
    node = next;
  }
  task_lifecycle::DestroyTaskNode(head);
}

void KillSelf() {
  if (!CanLeaveState("KillSelf")) return;
  SYSTEM_TASK* node = CurrentTask();
  if (ClassTaskOf(node) == nullptr) {
    platform::LogError("KZ_ERROR: KillSelf: the current node is a list head, not a task");
    return;
  }
  // Must come before the jump, because the state function does not continue after it.
  task_lifecycle::KillTaskNow(node);
  JumpToRunner(ResumeCode::kNextNode);
}

void KillSelfThunk() { KillSelf(); }

void* OwnedAlloc(SystemTask2* task, std::size_t size) {
  if (task == nullptr || task->task_node.owned_anchor == nullptr) {
    platform::LogError("KZ_ERROR: OwnedAlloc: the task has no block of its own");
    return nullptr;
  }
  return TaskAllocInRing(task->task_node.owned_anchor, size);
}

namespace task_lifecycle {

// The hook still sees the node's serial and tag; they are cleared only afterwards. The node keeps
// its place in the rings until it is destroyed.
void KillTaskNow(SYSTEM_TASK* node) {
  CallAndClearKillHook(*node);
  node->exec = &DestroyerExec;
  node->serial = 0;
  node->tag = 0;
}

void DestroyTaskNode(SYSTEM_TASK* node) {
  CallAndClearKillHook(*node);
  if (SystemTask* task = ClassTaskOf(node)) {
    // A SystemTask2's block is the anchor of its owned ring (states included);
    // any other class task's block is freed alone.
    void* block = node->owned_anchor;
    // The node lies inside the object, so its block pointer had to be read before this call. The
    // destructor is virtual and runs the whole chain of the derived task.
    task->~SystemTask();
    if (block != nullptr) TaskFree(block);
    return;
  }
  // A plain node has no destructor to detach it, and it is itself the start of its block.
  DetachNode(*node);
  TaskFree(node);
}

}  // namespace task_lifecycle
}  // namespace kwal
