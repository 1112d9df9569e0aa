/*
 * Turns the shown text into a CounterStep. Each step first reads the text as a Long and refuses
 * with ShownOutOfRange when it does not fit. It then hands the value to CounterNumber and maps
 * that refusal to a StepRefusal.
 */
#include "records/ShownNumber.h"

namespace records {

CounterStep ShownNumber::next() const
{
    const std::optional<int32_t> shown = value();
    if (!shown)
        return CounterStep::refused(StepRefusal::ShownOutOfRange);
    const std::optional<CounterNumber> line = CounterNumber::next(*shown);
    // CounterNumber::next refuses only at 2147483647.
    if (!line)
        return CounterStep::refused(StepRefusal::AtLargest);
    return CounterStep::of(*line);
}

CounterStep ShownNumber::previous() const
{
    const std::optional<int32_t> shown = value();
    if (!shown)
        return CounterStep::refused(StepRefusal::ShownOutOfRange);
    const std::optional<CounterNumber> line = CounterNumber::previous(*shown);
    // Below 2 the result is NothingToDo, not an error: a shown "1" writes nothing.
    if (!line)
        return CounterStep::refused(StepRefusal::NothingToDo);
    return CounterStep::of(*line);
}

CounterStep ShownNumber::withState(CallState state) const
{
    const std::optional<int32_t> shown = value();
    if (!shown)
        return CounterStep::refused(StepRefusal::ShownOutOfRange);
    // The state is not checked, so any CallState, NoState too, goes into the line as given.
    return CounterStep::of(CounterNumber(*shown, state));
}

} // namespace records
