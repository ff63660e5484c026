#pragma once
// A list's rows, either made up front or made when they are read. A screen shows a few dozen
// rows of a result of thousands and an export reads each once, so a run can keep its query's
// result and make a row's texts only when that row is shown or written, instead of all of them
// up front. Reading a row gives a copy: a made-on-read row is made again each time, so a view
// keeps the rows it shows.
#include <QList>
#include <functional>
#include <iterator>
#include <utility>

template <class Row>
class RowsOnDemand {
public:
    using Make = std::function<Row(qsizetype index)>;

    RowsOnDemand() = default;
    // Rows already made.
    RowsOnDemand(QList<Row> made) : m_made(std::move(made)), m_count(m_made.size()) {}
    // `count` rows, row i made by `make(i)` when read.
    RowsOnDemand(qsizetype count, Make make) : m_make(std::move(make)), m_count(count) {}

    qsizetype size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    Row at(qsizetype index) const { return m_make ? m_make(index) : m_made.at(index); }
    Row operator[](qsizetype index) const { return at(index); }
    Row first() const { return at(0); }
    Row last() const { return at(m_count - 1); }

    // Made up front only: a list made on read takes no further rows.
    void reserve(qsizetype count) { m_made.reserve(count); }
    void append(Row row)
    {
        Q_ASSERT(!m_make);
        m_made.append(std::move(row));
        m_count = m_made.size();
    }

    // Each row of `source` as `convert` turns it, made when read.
    template <class From, class Convert>
    static RowsOnDemand Mapped(const RowsOnDemand<From>& source, Convert convert)
    {
        return RowsOnDemand(source.size(),
                            [source, convert](qsizetype index) { return Row(convert(source.at(index))); });
    }

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Row;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = Row;

        const_iterator(const RowsOnDemand* rows, qsizetype index) : m_rows(rows), m_index(index) {}
        Row operator*() const { return m_rows->at(m_index); }
        const_iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

    private:
        const RowsOnDemand* m_rows;
        qsizetype m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_count}; }

private:
    QList<Row> m_made;
    Make m_make;
    qsizetype m_count = 0;
};
