// SPDX-License-Identifier: MIT
#pragma once
// Response tables: a window's small table from messages to member handlers.
// The layer looks a message up through the window's Find and calls the entry.

#include "platform/wintypes.h"

class TEventHandler;

// One table row; a row with a null handler ends the table.
struct TResponseTableEntry {
  unsigned msg;
  unsigned id;
  void (*handler)(TEventHandler& target);
};

class TEventHandler {
 public:
  // A message being looked up, and what the lookup found.
  class TEventInfo {
   public:
    explicit TEventInfo(unsigned msg, unsigned id = 0) : Msg(msg), Id(id) {}
    const unsigned Msg;
    const unsigned Id;
    TEventHandler* Object = nullptr;
    const TResponseTableEntry* Entry = nullptr;
  };
  using TEqualOperator = bool (*)(const TResponseTableEntry&, const TEventInfo&);

  virtual ~TEventHandler() = default;

  // Looks the message up; fills Object and Entry and returns true when found.
  virtual bool Find(TEventInfo& eventInfo, TEqualOperator equal = nullptr);

  // Finds the message and calls its handler; false when no table holds it.
  bool Dispatch(unsigned msg, unsigned id = 0);

 protected:
  // Searches one table. Entry is set to the matching row; Object is left as
  // the caller set it. `equal` replaces the default comparison of msg and id.
  bool SearchEntries(const TResponseTableEntry* entries, TEventInfo& eventInfo,
                     TEqualOperator equal);
};

// The response table of a class: declared in the class, defined in its .cpp.
// The declaration brings the class's Find, which searches its own entries and
// then its base's lookup; a class with a table cannot forget it.
#define DECLARE_RESPONSE_TABLE(cls)                                          \
 public:                                                                     \
  bool Find(TEventInfo& eventInfo, TEqualOperator equal = nullptr) override; \
                                                                             \
 private:                                                                    \
  using TMyClass = cls;                                                      \
  static const ::TResponseTableEntry ResponseTableEntries[]

#define DEFINE_RESPONSE_TABLE1(cls, base)                                        \
  bool cls::Find(TEventInfo& eventInfo, TEqualOperator equal) {                  \
    eventInfo.Object = this;                                                     \
    return SearchEntries(ResponseTableEntries, eventInfo, equal) ||              \
           base::Find(eventInfo, equal);                                         \
  }                                                                              \
  const ::TResponseTableEntry cls::ResponseTableEntries[] = {

#define END_RESPONSE_TABLE \
  { 0, 0, nullptr }        \
  }

#define EV_WM_PAINT \
  { ::WM_PAINT, 0, [](::TEventHandler& h) { static_cast<TMyClass&>(h).EvPaint(); } }
