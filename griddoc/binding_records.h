#pragma once

// Records of data bindings and connections, and their lists (DWORD count, then per element
// DWORD size and the record when the size is not 0).

#include "griddoc/record_lists.h"

namespace mireva::griddoc {

const RecordKind<Bind> &bindRecord();             // end tag 8999
const RecordKind<BindField> &bindFieldRecord();   // end tag 6999
const RecordKind<GroupRow> &groupRowRecord();     // end tag 7022
const RecordKind<Connection> &connectionRecord(); // end tag 9999
const RecordKind<DataSet> &dataSetRecord();       // end tag 9499

} // namespace mireva::griddoc
