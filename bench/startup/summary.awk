# Turns the statistics that datamash gives per font set and program into one
# Markdown table a set. Each input line is tab-separated: the set, the
# program, then the medians, the minima and the maxima of the five figures
# the watcher prints, in its order (mapped, first paint and fully drawn
# times, peak RSS, private dirty memory). The sets come in the order `sets`
# gives ("few=44 machine=2668", each with its count of faces), the programs
# in the order `names` gives, and each time's median is also a ratio to that
# of each program in `peers` at the same set. Last comes each program's fully
# drawn median with many fonts as a ratio to its median with few, when both
# sets were run.

BEGIN {
    FS = "\t"
    Mapped = 1; Painted = 2; Drawn = 3; Rss = 4; Dirty = 5
}

{
    for (figure = Mapped; figure <= Dirty; ++figure) {
        median[$1, $2, figure] = $(2 + figure)
        low[$1, $2, figure] = $(7 + figure)
        high[$1, $2, figure] = $(12 + figure)
    }
}

# Median (min-max) of one figure.
function cell(set, name, figure, scale)
{
    return sprintf("%.1f (%.1f-%.1f)", median[set, name, figure] / scale,
                   low[set, name, figure] / scale, high[set, name, figure] / scale)
}

# The fully drawn, first paint and mapped medians over those of `peer`.
function ratios(set, name, peer,    text, figure)
{
    for (figure = Drawn; figure >= Mapped; --figure)
        text = text sprintf("%s%.2f", figure < Drawn ? ", " : "",
                            median[set, name, figure] / median[set, peer, figure])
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
        header = "| program | fully drawn, ms | first paint, ms | mapped, ms | peak RSS, MiB |" \
                 " private dirty, MiB |"
        rule = "|---|---|---|---|---|---|"
        for (p = 1; p <= n_peers; ++p) {
            header = header " ÷ " peer[p] " (drawn, paint, mapped) |"
            rule = rule "---|"
        }
        print header
        print rule
        for (i = 1; i <= n; ++i) {
            name = order[i]
            row = sprintf("| %s | %s | %s | %s | %s | %s |", name, cell(set, name, Drawn, 1),
                          cell(set, name, Painted, 1), cell(set, name, Mapped, 1),
                          cell(set, name, Rss, 1024), cell(set, name, Dirty, 1024))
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
               median["many", order[i], Drawn] / median["few", order[i], Drawn]
    print ""
}
