/*
 * Emulates per-thread message queues and message windows whose procedures run on the thread that
 * created them. A process-wide registry maps thread ids to ThreadContext and window handles to
 * Window. Each thread's context is made through a thread_local slot on its first call and removed,
 * with its windows, when the thread ends. Posting appends to the target's deque under its mutex
 * and wakes it through its condition variable and waker. Sending across threads queues a
 * SentMessage and blocks until the owner answers it; stop requests and suspension counts make the
 * waiting calls return early or park.
 */
#include "platform/MessageQueue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

struct ThreadContext;

// One cross-thread SendMessage: the receiver fills result and sets done, while the sender waits on
// its own cv for done.
struct SentMessage {
  MSG msg;
  std::shared_ptr<ThreadContext> sender;
  LRESULT result = 0;
  bool done = false;  // guarded by sender->mutex
};

// hasQueue gates posts; quitPosted and quitCode hold a WM_QUIT that is reported only after posted
// messages; stop makes every wait return; suspendCount and parked carry the suspend handshake;
// waker is called after each post or send.
struct ThreadContext {
  DWORD id = 0;
  std::mutex mutex;
  std::condition_variable cv;
  bool hasQueue = false;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<SentMessage>> sent;
  bool quitPosted = false;
  int quitCode = 0;
  std::atomic<bool> stop{false};
  int suspendCount = 0;
  bool parked = false;
  std::atomic<void (*)()> waker{nullptr};
};

// proc runs for every send and dispatch to the handle; owner is the id of the creating thread.
struct Window {
  WNDPROC proc;
  DWORD owner = 0;
};

struct Registry {
  std::mutex mutex;
  std::unordered_map<DWORD, std::shared_ptr<ThreadContext>> threads;
  std::unordered_map<std::uintptr_t, std::shared_ptr<Window>> windows;
  // Handles start at 1 and are never reused, so 0 is never a window.
  std::uintptr_t nextWindow = 1;
  // Thread ids start at 1, leaving 0 for none, which GetWindowThreadId returns for an unknown
  // window.
  std::atomic<DWORD> nextThread{1};
};

// Never destroyed: threads may still post while static objects are torn down at exit.
Registry& Reg() {
  static Registry* registry = new Registry;
  return *registry;
}

// Takes the sender's mutex because the sender reads done under it while it waits.
void Complete(const std::shared_ptr<SentMessage>& sent, LRESULT result) {
  std::lock_guard lock(sent->sender->mutex);
  sent->result = result;
  sent->done = true;
  sent->sender->cv.notify_all();
}

struct ThreadSlot {
  std::shared_ptr<ThreadContext> ctx;

  // The first call on a thread makes its context and registers it under a fresh id.
  ThreadContext& Get() {
    if (!ctx) {
      ctx = std::make_shared<ThreadContext>();
      Registry& reg = Reg();
      ctx->id = reg.nextThread.fetch_add(1);
      std::lock_guard lock(reg.mutex);
      reg.threads[ctx->id] = ctx;
    }
    return *ctx;
  }

  // On thread exit its id and windows leave the registry, so later posts fail, and each message
  // still waiting for an answer is completed with 0 so that its sender is not left blocked.
  ~ThreadSlot() {
    if (!ctx) return;
    Registry& reg = Reg();
    {
      std::lock_guard lock(reg.mutex);
      reg.threads.erase(ctx->id);
      for (auto it = reg.windows.begin(); it != reg.windows.end();) {
        if (it->second->owner == ctx->id) it = reg.windows.erase(it);
        else ++it;
      }
    }
    std::deque<std::shared_ptr<SentMessage>> pending;
    {
      std::lock_guard lock(ctx->mutex);
      pending.swap(ctx->sent);
    }
    for (auto& sent : pending) Complete(sent, 0);
  }
};

thread_local ThreadSlot tSlot;

ThreadContext& Self() { return tSlot.Get(); }

std::shared_ptr<ThreadContext> FindThread(DWORD id) {
  Registry& reg = Reg();
  std::lock_guard lock(reg.mutex);
  auto it = reg.threads.find(id);
  return it == reg.threads.end() ? nullptr : it->second;
}

std::shared_ptr<Window> FindWindow(HWND hWnd) {
  Registry& reg = Reg();
  std::lock_guard lock(reg.mutex);
  auto it = reg.windows.find(reinterpret_cast<std::uintptr_t>(hWnd));
  return it == reg.windows.end() ? nullptr : it->second;
}

LRESULT CallWindow(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto window = FindWindow(hWnd);
  // A handle that is gone or has no procedure yields 0.
  if (!window || !window->proc) return 0;
  return window->proc(hWnd, msg, wParam, lParam);
}

// Takes one message at a time and calls the procedure without the lock held, so a procedure may
// post or send again, even to this thread.
void AnswerSentMessages(ThreadContext& self) {
  for (;;) {
    std::shared_ptr<SentMessage> sent;
    {
      std::lock_guard lock(self.mutex);
      if (self.sent.empty()) return;
      sent = std::move(self.sent.front());
      self.sent.pop_front();
    }
    const MSG& m = sent->msg;
    Complete(sent, CallWindow(m.hwnd, m.message, m.wParam, m.lParam));
  }
}

bool Matches(const MSG& m, HWND hWnd, UINT first, UINT last) {
  if (hWnd && m.hwnd != hWnd) return false;
  // first = last = 0 accepts every message.
  if (first == 0 && last == 0) return true;
  return m.message >= first && m.message <= last;
}

void Wake(const ThreadContext& target) {
  // The waker runs on the posting thread.
  if (void (*waker)() = target.waker.load()) waker();
}

bool PostTo(ThreadContext& target, const MSG& m) {
  {
    std::lock_guard lock(target.mutex);
    // A thread that has not called a queue function gets no posts, and the post fails.
    if (!target.hasQueue) return false;
    target.posted.push_back(m);
    target.cv.notify_all();
  }
  Wake(target);
  return true;
}

void ParkWhileSuspended(ThreadContext& self) {
  std::unique_lock lock(self.mutex);
  // Returns at once when not suspended or when a stop is pending; otherwise the thread marks
  // itself parked and sleeps until the count reaches 0 or a stop is set.
  if (self.suspendCount == 0 || self.stop.load()) return;
  self.parked = true;
  self.cv.notify_all();
  self.cv.wait(lock, [&] { return self.suspendCount == 0 || self.stop.load(); });
  self.parked = false;
}

}  // namespace

DWORD GetCurrentThreadId() { return Self().id; }

// Creating a window also gives the thread a queue, so posts to it succeed at once.
HWND CreateMessageWindow(WNDPROC proc) {
  ThreadContext& self = Self();
  {
    std::lock_guard lock(self.mutex);
    self.hasQueue = true;
  }
  auto window = std::make_shared<Window>();
  window->proc = std::move(proc);
  window->owner = self.id;
  Registry& reg = Reg();
  std::lock_guard lock(reg.mutex);
  std::uintptr_t handle = reg.nextWindow++;
  reg.windows[handle] = std::move(window);
  return reinterpret_cast<HWND>(handle);
}

void DestroyMessageWindow(HWND hWnd) {
  Registry& reg = Reg();
  std::lock_guard lock(reg.mutex);
  reg.windows.erase(reinterpret_cast<std::uintptr_t>(hWnd));
}

BOOL IsWindow(HWND hWnd) { return FindWindow(hWnd) ? TRUE : FALSE; }

DWORD GetWindowThreadId(HWND hWnd) {
  auto window = FindWindow(hWnd);
  return window ? window->owner : 0;
}

BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto window = FindWindow(hWnd);
  if (!window) return FALSE;
  auto target = FindThread(window->owner);
  if (!target) return FALSE;
  // A message to a window goes to the queue of the thread that owns it.
  return PostTo(*target, MSG{hWnd, msg, wParam, lParam}) ? TRUE : FALSE;
}

BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto target = FindThread(threadId);
  if (!target) return FALSE;
  return PostTo(*target, MSG{nullptr, msg, wParam, lParam}) ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto window = FindWindow(hWnd);
  if (!window) return 0;
  ThreadContext& self = Self();
  // On the owning thread the procedure is called directly, without queueing.
  if (window->owner == self.id) return CallWindow(hWnd, msg, wParam, lParam);

  auto target = FindThread(window->owner);
  if (!target) return 0;
  auto sent = std::make_shared<SentMessage>();
  sent->msg = MSG{hWnd, msg, wParam, lParam};
  // The shared pointer keeps the sender's context alive for Complete.
  sent->sender = tSlot.ctx;
  {
    std::lock_guard lock(target->mutex);
    target->sent.push_back(sent);
    target->cv.notify_all();
  }
  Wake(*target);
  for (;;) {
    std::unique_lock lock(self.mutex);
    // Waking on sends to this thread as well keeps two threads that send to each other from both
    // blocking.
    self.cv.wait(lock, [&] { return sent->done || self.stop.load() || !self.sent.empty(); });
    if (sent->done) return sent->result;
    // A stop request gives up the wait and returns 0.
    if (self.stop.load()) return 0;
    lock.unlock();
    // Messages sent to this thread's windows are answered while it waits, as Windows does.
    AnswerSentMessages(self);
  }
}

void PostQuitMessage(int exitCode) {
  ThreadContext& self = Self();
  std::lock_guard lock(self.mutex);
  // The quit is a flag, not a queued message; a second call just replaces the code.
  self.hasQueue = true;
  self.quitPosted = true;
  self.quitCode = exitCode;
  self.cv.notify_all();
}

BOOL PeekMessage(MSG* msg, HWND hWnd, UINT first, UINT last, UINT remove) {
  ThreadContext& self = Self();
  // A suspended thread parks here before it looks at its queue.
  ParkWhileSuspended(self);
  {
    std::lock_guard lock(self.mutex);
    self.hasQueue = true;
  }
  // Sent messages are answered before any posted one is returned, whatever the filter.
  AnswerSentMessages(self);
  std::lock_guard lock(self.mutex);
  // The first matching posted message is taken, so earlier non-matching ones stay in order.
  for (auto it = self.posted.begin(); it != self.posted.end(); ++it) {
    if (!Matches(*it, hWnd, first, last)) continue;
    if (msg) *msg = *it;
    if (remove & PM_REMOVE) self.posted.erase(it);
    return TRUE;
  }
  // WM_QUIT is reported only when no posted message matches; removing it clears the flag.
  if (self.quitPosted && Matches(MSG{nullptr, WM_QUIT, 0, 0}, nullptr, first, last)) {
    if (msg) *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(self.quitCode), 0};
    if (remove & PM_REMOVE) self.quitPosted = false;
    return TRUE;
  }
  // While a stop is pending, WM_QUIT is reported on every call and never consumed.
  if (self.stop.load() && Matches(MSG{nullptr, WM_QUIT, 0, 0}, nullptr, first, last)) {
    if (msg) *msg = MSG{nullptr, WM_QUIT, 0, 0};
    return TRUE;
  }
  return FALSE;
}

BOOL WaitMessage() {
  ThreadContext& self = Self();
  ParkWhileSuspended(self);
  std::unique_lock lock(self.mutex);
  self.hasQueue = true;
  self.cv.wait(lock, [&] {
    return !self.posted.empty() || !self.sent.empty() || self.quitPosted || self.stop.load();
  });
  // FALSE means the wait ended through a stop request.
  return self.stop.load() ? FALSE : TRUE;
}

BOOL WaitMessageTimeout(DWORD milliseconds) {
  ThreadContext& self = Self();
  ParkWhileSuspended(self);
  std::unique_lock lock(self.mutex);
  self.hasQueue = true;
  const bool arrived = self.cv.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] {
    return !self.posted.empty() || !self.sent.empty() || self.quitPosted || self.stop.load();
  });
  // FALSE on time-out or stop, TRUE when something arrived.
  return arrived && !self.stop.load() ? TRUE : FALSE;
}

BOOL GetMessage(MSG* msg, HWND hWnd, UINT first, UINT last) {
  for (;;) {
    // Returns -1 on a stop request, FALSE for WM_QUIT and TRUE otherwise.
    if (Self().stop.load()) return -1;
    MSG m;
    if (PeekMessage(&m, hWnd, first, last, PM_REMOVE)) {
      if (msg) *msg = m;
      return m.message == WM_QUIT ? FALSE : TRUE;
    }
    if (!WaitMessage()) return -1;
  }
}

LRESULT DispatchMessage(const MSG* msg) {
  // Thread messages, which have no hwnd, are not dispatched.
  if (!msg || !msg->hwnd) return 0;
  return CallWindow(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Posters and senders call the waker after queueing, for a thread that blocks outside these calls.
void SetQueueWaker(void (*waker)()) { Self().waker = waker; }

void RequestThreadStop(DWORD threadId) {
  auto target = FindThread(threadId);
  if (!target) return;
  std::lock_guard lock(target->mutex);
  // Set under the target's mutex, so a wait that checks stop in its predicate cannot miss the
  // notify.
  target->stop = true;
  target->cv.notify_all();
}

void ClearThreadStop(DWORD threadId) {
  auto target = FindThread(threadId);
  if (target) target->stop = false;
}

bool IsThreadStopRequested() { return Self().stop.load(); }

bool IsThreadStopRequested(DWORD threadId) {
  auto target = FindThread(threadId);
  return target && target->stop.load();
}

bool ThreadHasQueue(DWORD threadId) {
  auto target = FindThread(threadId);
  if (!target) return false;
  std::lock_guard lock(target->mutex);
  return target->hasQueue;
}

void EnsureThreadQueue() {
  ThreadContext& self = Self();
  std::lock_guard lock(self.mutex);
  self.hasQueue = true;
}

// Waits up to milliseconds for a sent message, then answers any that are queued; false only when
// stopped.
bool WaitForSentMessage(DWORD milliseconds) {
  ThreadContext& self = Self();
  ParkWhileSuspended(self);
  {
    std::unique_lock lock(self.mutex);
    self.cv.wait_for(lock, std::chrono::milliseconds(milliseconds),
                     [&] { return !self.sent.empty() || self.stop.load(); });
    if (self.stop.load()) return false;
  }
  AnswerSentMessages(self);
  return true;
}

// True when the full time passed, false when a stop came first.
bool SleepUnlessStopped(DWORD milliseconds) {
  ThreadContext& self = Self();
  ParkWhileSuspended(self);
  std::unique_lock lock(self.mutex);
  return !self.cv.wait_for(lock, std::chrono::milliseconds(milliseconds),
                           [&] { return self.stop.load(); });
}

// Counts nest, so each suspend needs its own resume; the thread parks at its next call into a
// waiting function.
BOOL SuspendThreadById(DWORD threadId) {
  auto target = FindThread(threadId);
  if (!target) return FALSE;
  std::lock_guard lock(target->mutex);
  ++target->suspendCount;
  return TRUE;
}

BOOL ResumeThreadById(DWORD threadId) {
  auto target = FindThread(threadId);
  if (!target) return FALSE;
  std::lock_guard lock(target->mutex);
  // Extra resumes at 0 are ignored; only the last one wakes the parked thread.
  if (target->suspendCount > 0 && --target->suspendCount == 0) target->cv.notify_all();
  return TRUE;
}

// Lets a suspender see that the thread has reached a park point.
bool IsThreadParked(DWORD threadId) {
  auto target = FindThread(threadId);
  if (!target) return false;
  std::lock_guard lock(target->mutex);
  return target->parked;
}

// For threads that spend their time outside the queue functions.
void ParkIfSuspended() { ParkWhileSuspended(Self()); }
