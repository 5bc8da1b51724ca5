// SPDX-License-Identifier: MIT
// Response tables: the search and the dispatch of one message.
#include "platform/eventhandler.h"

// Ends the chain of base lookups that DEFINE_RESPONSE_TABLE1 builds; Object is already set by
// then, so only the result tells a miss.
bool TEventHandler::Find(TEventInfo&, TEqualOperator) { return false; }

bool TEventHandler::Dispatch(unsigned msg, unsigned id) {
  TEventInfo info(msg, id);
  if (!Find(info) || !info.Entry || !info.Object) return false;
  info.Entry->handler(*info.Object);
  return true;
}

bool TEventHandler::SearchEntries(const TResponseTableEntry* entries, TEventInfo& eventInfo,
                                  TEqualOperator equal) {
  if (!entries) return false;
  // The first matching row wins and hides later duplicates.
  for (const TResponseTableEntry* entry = entries; entry->handler; ++entry) {
    // By default the id must match too: EV_WM_PAINT rows hold id 0, so WM_PAINT with id 5 misses
    // them.
    const bool match = equal ? equal(*entry, eventInfo)
                             : entry->msg == eventInfo.Msg && entry->id == eventInfo.Id;
    if (match) {
      eventInfo.Entry = entry;
      return true;
    }
  }
  return false;
}
