/*
 * Registers the label component with its single text reference.
 */
#include "frontend/scoretext.h"

#include "platform/core/TypeRegistry.h"

REGISTER_TYPE(scoretext) {
    type.field("ScoreText", &scoretext::ScoreText);
}
