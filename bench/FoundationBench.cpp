// Growable string appends and item-list membership on large inputs.
#include "foundation/DynString.h"
#include "foundation/ItemList.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace modelyard {
namespace {

// Appends short words until the text is about 60,000 characters long; every append
// that does not fit reallocates to the next multiple of 4.
void dynStringAppends(benchmark::State& state)
{
    for (auto _ : state) {
        DynString text;
        for (int i = 0; i < 6000; ++i)
            text.appendChars("word, ten ");
        benchmark::DoNotOptimize(text.chars());
    }
    state.SetItemsProcessed(state.iterations() * 6000);
}
BENCHMARK(dynStringAppends);

void dynStringAppendChar(benchmark::State& state)
{
    for (auto _ : state) {
        DynString text;
        for (int i = 0; i < 20000; ++i)
            text.appendChar('x');
        benchmark::DoNotOptimize(text.chars());
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(dynStringAppendChar);

class Item : public ObjectBase {};

struct FilledList {
    FilledList()
    {
        for (int i = 0; i < 100000; ++i) {
            items.push_back(new Item);
            list.append(items.back());
        }
    }
    std::vector<Item*> items;
    ItemList list;
};

// Membership tests go through the address index, not a walk.
void itemListFind(benchmark::State& state)
{
    FilledList filled;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(filled.list.find(filled.items[i]));
        i = (i + 7919) % filled.items.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(itemListFind);

void itemListFindMissing(benchmark::State& state)
{
    FilledList filled;
    Item stranger;
    for (auto _ : state)
        benchmark::DoNotOptimize(filled.list.find(&stranger));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(itemListFindMissing);

void itemListAppendAndDeleteAll(benchmark::State& state)
{
    for (auto _ : state) {
        ItemList list;
        for (int i = 0; i < 100000; ++i)
            list.append(new Item);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(itemListAppendAndDeleteAll);

// Finding and removing every item, as a document does when it clears a list item by item.
void itemListDeleteItemByItem(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto filled = std::make_unique<FilledList>();
        state.ResumeTiming();
        for (Item* item : filled->items)
            filled->list.deleteItem(item);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(itemListDeleteItemByItem);

}  // namespace
}  // namespace modelyard
