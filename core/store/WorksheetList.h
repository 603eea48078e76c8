#pragma once
// The records of one worksheet kind, in the order the file holds them, kept as runs: each run is a stretch of
// consecutive records of one worksheet number, and an index by number chains a worksheet's runs. A writer
// that stores worksheets one at a time leaves one run per worksheet, so finding, replacing or dropping one
// worksheet touches only its own records and the index, however many worksheets the kind holds. A file
// written elsewhere may interleave numbers; its runs keep that order exactly.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <vector>

namespace varlo {

struct WorksheetRecord;

class WorksheetList {
    struct Run {
        std::uint16_t number = 0;
        std::uint32_t next = kNoRun; // the worksheet's next run, in stored order
        std::vector<WorksheetRecord> records;
    };

public:
    static constexpr std::uint32_t kNoRun = 0xFFFFFFFF;

    // Walks every record in stored order. A record's number must not be changed through it: numbers
    // change only through Replace and Erase, which keep the index.
    template <bool Const>
    class Iterator {
        using Runs = std::conditional_t<Const, const std::vector<Run>, std::vector<Run>>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = WorksheetRecord;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const WorksheetRecord&, WorksheetRecord&>;
        using pointer = std::conditional_t<Const, const WorksheetRecord*, WorksheetRecord*>;

        Iterator() = default;
        Iterator(Runs* runs, std::size_t run, std::size_t at) : runs_(runs), run_(run), at_(at) {}
        reference operator*() const { return (*runs_)[run_].records[at_]; }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            if (++at_ == (*runs_)[run_].records.size()) ++run_, at_ = 0;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& o) const { return run_ == o.run_ && at_ == o.at_; }

    private:
        Runs* runs_ = nullptr;
        std::size_t run_ = 0;
        std::size_t at_ = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    WorksheetList() = default;
    WorksheetList(std::initializer_list<WorksheetRecord> records);
    WorksheetList(std::size_t count, const WorksheetRecord& record);

    iterator begin() { return {&runs_, 0, 0}; }
    iterator end() { return {&runs_, runs_.size(), 0}; }
    const_iterator begin() const { return {&runs_, 0, 0}; }
    const_iterator end() const { return {&runs_, runs_.size(), 0}; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The record at a stored position; walks the runs, so meant for checks and diagnostics.
    const WorksheetRecord& operator[](std::size_t position) const;

    void push_back(WorksheetRecord record);
    // Appends consecutive records of one worksheet as push_back would, each in turn; a block that starts a run
    // becomes that run as it is, so a reader that gathers each worksheet first stores it at its exact size.
    void AppendBlock(std::vector<WorksheetRecord> block);
    void clear();
    void assign(std::initializer_list<WorksheetRecord> records);

    // The highest worksheet number holding a record (0 when none).
    int HighestNumber() const;
    // Calls visit(record) for each record of worksheet `number`, in stored order.
    template <class Visit>
    void ForEachOf(int number, Visit&& visit) const {
        for (std::uint32_t r = FirstRun(number); r != kNoRun; r = runs_[r].next)
            for (const auto& record : runs_[r].records) visit(record);
    }
    // Replaces the records of worksheet `number` by `block`, which goes where the worksheet's first record
    // was, or at the end for a worksheet not yet stored. Each record's number must be `number`.
    void Replace(int number, std::vector<WorksheetRecord> block);
    // Rewrites the records of worksheet `number` through fill(records): when the worksheet is one run,
    // `records` holds its records, so a rewrite of the same fields reuses their storage; otherwise it
    // starts empty and the result goes where Replace puts it.
    template <class Fill>
    void Rewrite(int number, Fill&& fill) {
        std::uint32_t first = FirstRun(number);
        if (first == kNoRun || runs_[first].next != kNoRun) {
            std::vector<WorksheetRecord> block;
            fill(block);
            Replace(number, std::move(block));
            return;
        }
        auto& records = runs_[first].records;
        size_ -= records.size();
        fill(records);
        size_ += records.size();
        if (records.empty()) DropEmptyRuns();
    }
    // Drops worksheet `number`; the later worksheets move down by one.
    void Erase(int number);

private:
    void DropEmptyRuns();
    void Reindex();
    void Link(std::uint32_t run);

    std::vector<Run> runs_;
    // By number: its first and last run. One vector for both keeps the list (and so every slot, which may
    // hold one) small.
    struct Ends {
        std::uint32_t first = kNoRun, last = kNoRun;
    };
    std::uint32_t FirstRun(int number) const {
        return number >= 0 && static_cast<std::size_t>(number) < ends_.size() ? ends_[number].first : kNoRun;
    }
    std::vector<Ends> ends_;
    std::size_t size_ = 0;
};

} // namespace varlo
