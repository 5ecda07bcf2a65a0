# Turns the statistics that datamash gives per font set and program (the set,
# the program's name, then the median, minimum and maximum of the fully drawn
# time, the first paint time, the mapped time, the peak RSS and the private
# dirty memory, tab-separated) into one Markdown table a set, in the order
# `sets` gives ("few=44 machine=2668", with each set's count of faces) and
# the programs in the order `names` gives. Each time's median is also given as
# a ratio to that of each program in `peers` at the same set. Last comes
# each program's fully drawn median with many fonts as a ratio to its median
# with few, when both sets were run.

BEGIN { FS = "\t" }

{
    for (i = 3; i <= NF; ++i)
        stat[$1, $2, i] = $i
}

# Median (min-max) of the figure whose median stands in column `first`.
function cell(set, name, first, scale)
{
    return sprintf("%.1f (%.1f-%.1f)", stat[set, name, first] / scale,
                   stat[set, name, first + 1] / scale, stat[set, name, first + 2] / scale)
}

# The fully drawn, first paint and mapped medians over those of `peer`.
function ratios(set, name, peer,    text, first)
{
    for (first = 3; first <= 9; first += 3)
        text = text sprintf("%s%.2f", first > 3 ? ", " : "",
                            stat[set, name, first] / stat[set, peer, first])
    return text
}

END {
    n = split(names, order, " ")
    n_peers = split(peers, peer, " ")
    n_sets = split(sets, set_faces, " ")
    for (s = 1; s <= n_sets; ++s) {
        split(set_faces[s], pair, "=")
        set = pair[1]
        ran[set] = 1
        printf "\nFont set %s, %d faces:\n\n", set, pair[2]
        header = "| program | fully drawn, ms | first paint, ms | mapped, ms | peak RSS, MiB | private dirty, MiB |"
        rule = "|---|---|---|---|---|---|"
        for (p = 1; p <= n_peers; ++p) {
            header = header " ÷ " peer[p] " (drawn, paint, mapped) |"
            rule = rule "---|"
        }
        print header
        print rule
        for (i = 1; i <= n; ++i) {
            name = order[i]
            row = sprintf("| %s | %s | %s | %s | %s | %s |", name, cell(set, name, 3, 1),
                          cell(set, name, 6, 1), cell(set, name, 9, 1), cell(set, name, 12, 1024),
                          cell(set, name, 15, 1024))
            for (p = 1; p <= n_peers; ++p)
                row = row " " ratios(set, name, peer[p]) " |"
            print row
        }
    }
    if (!("few" in ran) || !("many" in ran))
        exit
    printf "\nFully drawn, median with many fonts / median with few:"
    for (i = 1; i <= n; ++i)
        printf "%s %s %.2f", (i > 1 ? "," : ""), order[i],
               stat["many", order[i], 3] / stat["few", order[i], 3]
    print ""
}
