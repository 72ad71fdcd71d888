// Folding a signal or trap expression into one value. Events nest as deep as the source (a few
// hundred thousand parentheses or nots are fine), so the walk keeps its own stack instead of
// recursing; the callers only say what happens at an event.
#pragma once

#include <vector>

#include "front/tree.h"

namespace front {

// Every event is entered before its operands, the operands go left to right, and a unary or
// binary event is left once its operands are folded; so messages come in source order.
//
//   bool enter(Event *event, Value &value)
//       Whether the event stands for itself, its value set; it must for an event without
//       operands, and may for a unary or binary one to keep out of its operands.
//   Value unary(UnaryEvent *event, Value operand)
//   Value binary(BinaryEvent *event, Value left, Value right)
template <typename Value, typename Enter, typename Unary, typename Binary>
Value FoldEvent(Event *root, Enter enter, Unary unary, Binary binary) {
    struct Task {
        Event *event;
        bool leaving;
    };
    std::vector<Task> tasks{{root, false}};
    std::vector<Value> values;
    while (!tasks.empty()) {
        Task task = tasks.back();
        tasks.pop_back();
        Event *event = task.event;
        BinaryEvent *as_binary = dynamic_cast<BinaryEvent *>(event);
        if (task.leaving) {
            if (as_binary != nullptr) {
                Value right = values.back();
                values.pop_back();
                values.back() = binary(as_binary, values.back(), right);
            } else {
                values.back() = unary(static_cast<UnaryEvent *>(event), values.back());
            }
            continue;
        }
        Value value{};
        if (enter(event, value)) {
            values.push_back(value);
        } else if (as_binary != nullptr) {
            tasks.push_back({event, true});
            tasks.push_back({as_binary->right, false});
            tasks.push_back({as_binary->left, false});
        } else {
            tasks.push_back({event, true});
            tasks.push_back({static_cast<UnaryEvent *>(event)->event, false});
        }
    }
    return values.back();
}

// Whether an event has operands: the callers' enter lets the others stand for themselves.
inline bool HasOperands(Event *event) {
    return dynamic_cast<UnaryEvent *>(event) != nullptr || dynamic_cast<BinaryEvent *>(event) != nullptr;
}

}  // namespace front
