# Turns the start-up benchmark's lines
#   round|name|map_ms=.. paint_ms=.. hwm_kib=.. private_dirty_kib=..
# into a Markdown table of medians, ranges and ratios to the first program
# (the floor). Round 0 is the warm-up and is left out. `names` gives the order.

function median(list, n,    sorted, i, j, v)
{
    for (i = 1; i <= n; ++i) {
        v = list[i] + 0
        for (j = i - 1; j >= 1 && sorted[j] > v; --j)
            sorted[j + 1] = sorted[j]
        sorted[j + 1] = v
    }
    low = sorted[1]
    high = sorted[n]
    return n % 2 ? sorted[(n + 1) / 2] : (sorted[n / 2] + sorted[n / 2 + 1]) / 2
}

$1 > 0 {
    name = $2
    count[name]++
    split($3, fields, " ")
    for (f in fields) {
        split(fields[f], pair, "=")
        values[name, pair[1], count[name]] = pair[2]
    }
}

function cell(name, key, scale, digits,    list, i, m)
{
    for (i = 1; i <= count[name]; ++i)
        list[i] = values[name, key, i] / scale
    m = median(list, count[name])
    med[name, key] = m
    return sprintf("%." digits "f (%." digits "f-%." digits "f)", m, low, high)
}

function ratio(name, key)
{
    return sprintf("%.2f", med[name, key] / med[floor, key])
}

END {
    n = split(names, order, " ")
    floor = order[1]
    print "| program | painted, ms | mapped, ms | peak RSS, MiB | private dirty, MiB | time ratio | RSS ratio | dirty ratio |"
    print "|---|---|---|---|---|---|---|---|"
    for (i = 1; i <= n; ++i) {
        name = order[i]
        paint = cell(name, "paint_ms", 1, 1)
        map = cell(name, "map_ms", 1, 1)
        hwm = cell(name, "hwm_kib", 1024, 1)
        dirty = cell(name, "private_dirty_kib", 1024, 1)
        rows[i] = sprintf("| %s | %s | %s | %s | %s |", name, paint, map, hwm, dirty)
    }
    for (i = 1; i <= n; ++i) {
        name = order[i]
        printf "%s %s | %s | %s |\n", rows[i], ratio(name, "paint_ms"), ratio(name, "hwm_kib"),
               ratio(name, "private_dirty_kib")
    }
}
