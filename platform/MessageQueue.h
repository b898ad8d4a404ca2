#pragma once
// Thread message queues and message windows in the manner of the Windows message functions.
//
// Every thread has an id of its own. A thread gets a queue the first time it reads messages
// (PeekMessage, GetMessage, WaitMessage) or creates a window; until then PostThreadMessage to it
// fails, which is what the start handshake of worker threads relies on. SendMessage to a window
// of another thread blocks until that thread has answered; the answer is given while the owner
// reads its messages. A thread may be asked to stop: its blocking waits then return at once, and
// every read of its queue finds WM_QUIT once no other message waits, so that nested message
// loops all end.
#include <functional>

#include "platform/WinTypes.h"

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

using WNDPROC = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

DWORD GetCurrentThreadId();

// A window that receives messages through proc on the calling thread.
HWND CreateMessageWindow(WNDPROC proc);
// Removes the window; messages still queued for it are dropped.
void DestroyMessageWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
DWORD GetWindowThreadId(HWND hWnd);

BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessage(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

// Answers pending sent messages, then takes the first posted message in [first, last]
// (both 0: any). WM_QUIT is returned once no other posted message waits.
BOOL PeekMessage(MSG* msg, HWND hWnd, UINT first, UINT last, UINT remove);
// As PeekMessage with PM_REMOVE, but waits; returns 0 for WM_QUIT, -1 when the thread is stopped.
BOOL GetMessage(MSG* msg, HWND hWnd, UINT first, UINT last);
// Waits until a message arrives or the thread is asked to stop.
BOOL WaitMessage();
// As WaitMessage, at most the given time (the UI thread also watches events that do not come
// through its queue); FALSE when nothing arrived or the thread was asked to stop.
BOOL WaitMessageTimeout(DWORD milliseconds);
LRESULT DispatchMessage(const MSG* msg);

// Called on the poster's thread after every message posted or sent to the calling thread from
// here on (null: none), so that a thread that waits elsewhere than on its queue (the UI thread,
// in the window system's event wait) wakes for its messages.
void SetQueueWaker(void (*waker)());

// Cooperative stop: the thread's waits (SendMessage, GetMessage, WaitMessage, Sleep) return at once.
void RequestThreadStop(DWORD threadId);
void ClearThreadStop(DWORD threadId);
bool IsThreadStopRequested();
bool IsThreadStopRequested(DWORD threadId);
// Whether the thread has a message queue yet.
bool ThreadHasQueue(DWORD threadId);
// Gives the calling thread its message queue now, so that posts to it succeed from here on.
void EnsureThreadQueue();
// Waits at most the given time for a message sent to this thread's windows and answers what was
// sent meanwhile; false when the thread is asked to stop.
bool WaitForSentMessage(DWORD milliseconds);
// Sleeps, waking early when the thread is asked to stop; false when it was.
bool SleepUnlessStopped(DWORD milliseconds);

// Cooperative suspension: a suspended thread parks at its next message read or sleep until it
// has been resumed as often as it was suspended, or until it is asked to stop. FALSE for a thread
// that does not exist (any more).
BOOL SuspendThreadById(DWORD threadId);
BOOL ResumeThreadById(DWORD threadId);
// Whether the thread is parked by a suspension now.
bool IsThreadParked(DWORD threadId);
// The parking point for waits outside this unit (a zero sleep).
void ParkIfSuspended();
