/*
 * Block's full type is needed here; null gives an empty reference.
 */
#include "flowchart/references.h"

#include "flowchart/block.h"

namespace flowchart {

BlockRef::BlockRef(Block* target) : name(target ? target->Name() : std::string()), block(target) {}

}  // namespace flowchart
