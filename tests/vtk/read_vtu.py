# Reads a .vtu file with VTK's own reader and prints what the tests compare, one item a line:
#   points N / cells M / point x y z / cell type id id ... / pointdata|celldata NAME comps v ...
# Exits 77 when VTK's Python package cannot be imported, 1 when the file cannot be read.
import sys

try:
    from vtkmodules.vtkIOXML import vtkXMLUnstructuredGridReader
except ImportError:
    sys.exit(77)

reader = vtkXMLUnstructuredGridReader()
reader.SetFileName(sys.argv[1])
reader.Update()
if reader.GetErrorCode() != 0:
    sys.exit(1)
grid = reader.GetOutput()
out = []
out.append("points %d" % grid.GetNumberOfPoints())
out.append("cells %d" % grid.GetNumberOfCells())
for i in range(grid.GetNumberOfPoints()):
    out.append("point " + " ".join(repr(v) for v in grid.GetPoint(i)))
for i in range(grid.GetNumberOfCells()):
    cell = grid.GetCell(i)
    ids = [str(cell.GetPointId(k)) for k in range(cell.GetNumberOfPoints())]
    out.append("cell %d %s" % (grid.GetCellType(i), " ".join(ids)))
for kind, data in (("pointdata", grid.GetPointData()), ("celldata", grid.GetCellData())):
    for a in range(data.GetNumberOfArrays()):
        array = data.GetArray(a)
        comps = array.GetNumberOfComponents()
        values = [repr(float(array.GetComponent(t, c)))
                  for t in range(array.GetNumberOfTuples()) for c in range(comps)]
        out.append("%s %s %d %s" % (kind, array.GetName(), comps, " ".join(values)))
print("\n".join(out))
