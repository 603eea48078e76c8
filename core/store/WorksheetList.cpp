#include "store/WorksheetList.h"

#include <algorithm>

#include "store/Slot.h"

namespace varlo {

WorksheetList::WorksheetList(std::initializer_list<WorksheetRecord> records) { assign(records); }

WorksheetList::WorksheetList(std::size_t count, const WorksheetRecord& record) {
    for (std::size_t i = 0; i < count; ++i) push_back(record);
}

const WorksheetRecord& WorksheetList::operator[](std::size_t position) const {
    for (const Run& run : runs_) {
        if (position < run.records.size()) return run.records[position];
        position -= run.records.size();
    }
    static const WorksheetRecord kPastTheEnd; // a caller's fault, answered without reading outside the list
    return kPastTheEnd;
}

void WorksheetList::Link(std::uint32_t run) {
    std::uint16_t number = runs_[run].number;
    if (number >= ends_.size()) ends_.resize(number + 1);
    runs_[run].next = kNoRun;
    Ends& ends = ends_[number];
    if (ends.last == kNoRun)
        ends.first = run;
    else
        runs_[ends.last].next = run;
    ends.last = run;
}

void WorksheetList::Reindex() {
    ends_.clear();
    for (std::uint32_t r = 0; r < runs_.size(); ++r) Link(r);
}

void WorksheetList::push_back(WorksheetRecord record) {
    ++size_;
    if (!runs_.empty() && runs_.back().number == record.number) {
        runs_.back().records.push_back(std::move(record));
        return;
    }
    Run run;
    run.number = record.number;
    // Worksheets of one kind hold much the same fields, so the run before is the likely size of this one: a
    // large return is read without growing every run record by record.
    if (!runs_.empty()) run.records.reserve(runs_.back().records.size());
    run.records.push_back(std::move(record));
    runs_.push_back(std::move(run));
    Link(static_cast<std::uint32_t>(runs_.size() - 1));
}

void WorksheetList::AppendBlock(std::vector<WorksheetRecord> block) {
    if (block.empty()) return;
    if (!runs_.empty() && runs_.back().number == block.front().number) {
        for (WorksheetRecord& r : block) push_back(std::move(r));
        return;
    }
    size_ += block.size();
    Run run;
    run.number = block.front().number;
    run.records = std::move(block);
    runs_.push_back(std::move(run));
    Link(static_cast<std::uint32_t>(runs_.size() - 1));
}

void WorksheetList::clear() {
    runs_.clear();
    ends_.clear();
    size_ = 0;
}

void WorksheetList::assign(std::initializer_list<WorksheetRecord> records) {
    clear();
    for (const WorksheetRecord& r : records) push_back(r);
}

int WorksheetList::HighestNumber() const {
    for (std::size_t n = ends_.size(); n-- > 0;)
        if (ends_[n].first != kNoRun) return static_cast<int>(n);
    return 0;
}

void WorksheetList::Replace(int number, std::vector<WorksheetRecord> block) {
    std::uint32_t first = FirstRun(number);
    if (first == kNoRun) {
        if (block.empty()) return;
        size_ += block.size();
        Run run;
        run.number = static_cast<std::uint16_t>(number);
        run.records = std::move(block);
        runs_.push_back(std::move(run));
        Link(static_cast<std::uint32_t>(runs_.size() - 1));
        return;
    }
    size_ -= runs_[first].records.size();
    size_ += block.size();
    runs_[first].records = std::move(block);
    if (runs_[first].next == kNoRun && !runs_[first].records.empty()) return;
    // The worksheet's later runs (and its first, when nothing is left) go: positions move, so reindex.
    for (std::uint32_t r = runs_[first].next; r != kNoRun; r = runs_[r].next) {
        size_ -= runs_[r].records.size();
        runs_[r].records.clear();
    }
    DropEmptyRuns();
}

void WorksheetList::DropEmptyRuns() {
    std::erase_if(runs_, [](const Run& run) { return run.records.empty(); });
    Reindex();
}

void WorksheetList::Erase(int number) {
    if (number < 0 || static_cast<std::size_t>(number) >= ends_.size()) return;
    for (std::uint32_t r = FirstRun(number); r != kNoRun; r = runs_[r].next) {
        size_ -= runs_[r].records.size();
        runs_[r].records.clear();
    }
    std::erase_if(runs_, [](const Run& run) { return run.records.empty(); });
    for (Run& run : runs_) {
        if (run.number <= number) continue;
        --run.number;
        for (WorksheetRecord& r : run.records) --r.number;
    }
    Reindex();
}

} // namespace varlo
