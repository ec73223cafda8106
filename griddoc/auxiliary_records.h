#pragma once

// Records of the grid properties' auxiliary definitions: default setting, image entries,
// tree columns and the formula engine's name list elements.

#include "griddoc/record_scheme.h"

namespace mireva::griddoc {

const RecordKind<DefaultSetting> &defaultSettingRecord(); // end tag 10199
const RecordKind<ImageEntry> &imageEntryRecord();         // end tag 10599
const RecordKind<FunctionName> &functionNameRecord();     // end tag 10169
const RecordKind<ConstantName> &constantNameRecord();     // end tag 10169

// The tree-column record: size (text length + 25, or 0 for an empty definition), the
// definition text and start position items, end tag 4300.
std::uint64_t treeColumnSize(const TreeColumn &column);
void writeTreeColumn(ByteWriter &w, const TreeColumn &column);
void readTreeColumn(ByteReader &r, TreeColumn &column);

} // namespace mireva::griddoc
