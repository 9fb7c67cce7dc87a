-- Every code file of the dialect corpus opened in Neovim with the user's set-up as init.lua:
-- the server must attach to each and publish its diagnostics, and to none of the
-- licences and notes beside them. Run by neovim_attach_test.sh.
local dialects = os.getenv('GLOSSMILL_DIALECTS')

local function fail(what)
  io.stderr:write('FAILED: ' .. what .. '\n')
  vim.cmd('cquit 1')
end

local published = {}
local publish = vim.lsp.handlers['textDocument/publishDiagnostics']
vim.lsp.handlers['textDocument/publishDiagnostics'] = function(err, result, ctx, config)
  published[result.uri] = true
  return publish(err, result, ctx, config)
end

local function glossmill_attached(buf)
  for _, client in pairs(vim.lsp.buf_get_clients(buf)) do
    if client.name == 'glossmill' then return true end
  end
  return false
end

-- Opens the files, all kept loaded; gives those the server took: attached, and their
-- diagnostics published. Waits until each is served or none more is for 3 s.
local function served(paths)
  local bufs = {}
  for i, path in ipairs(paths) do
    vim.cmd('edit ' .. vim.fn.fnameescape(path))
    bufs[i] = vim.api.nvim_get_current_buf()
  end
  local function count()
    local n = 0
    for _, buf in ipairs(bufs) do
      if published[vim.uri_from_bufnr(buf)] and glossmill_attached(buf) then n = n + 1 end
    end
    return n
  end
  local last, since = -1, vim.loop.now()
  vim.wait(60000, function()
    local n = count()
    if n ~= last then last, since = n, vim.loop.now() end
    return n == #bufs or vim.loop.now() - since > 3000
  end, 50)
  local took = {}
  for i, buf in ipairs(bufs) do
    took[i] = published[vim.uri_from_bufnr(buf)] and glossmill_attached(buf)
  end
  return took, bufs
end

vim.o.hidden = true

-- The code files are those the corpus's manifest lists; the rest of the tree is not code.
local code = {}
local manifest = assert(io.open(dialects .. '/MANIFEST.tsv'))
manifest:read('*l')
for line in manifest:lines() do
  local dialect, path = line:match('^([^\t]+)\t([^\t]+)\t')
  table.insert(code, { dialect = dialect, path = path })
end
manifest:close()
if #code == 0 then fail('no code files in the manifest') end

local paths = {}
for i, file in ipairs(code) do paths[i] = dialects .. '/' .. file.path end
local took, bufs = served(paths)
local total, attached, missed, by_dialect = 0, 0, {}, {}
for i, file in ipairs(code) do
  local counts = by_dialect[file.dialect] or { 0, 0 }
  by_dialect[file.dialect] = counts
  total, counts[2] = total + 1, counts[2] + 1
  if took[i] then
    attached, counts[1] = attached + 1, counts[1] + 1
  else
    table.insert(missed, file.path .. ' (filetype ' .. vim.bo[bufs[i]].filetype .. ')')
  end
end

local names = vim.tbl_keys(by_dialect)
table.sort(names)
local parts = {}
for _, name in ipairs(names) do
  table.insert(parts, name .. ' ' .. by_dialect[name][1] .. '/' .. by_dialect[name][2])
end
io.stdout:write(('neovim attach: %d of %d code files (%s)\n'):format(attached, total, table.concat(parts, ', ')))
local types = {}
for _, buf in ipairs(bufs) do
  local ft = vim.bo[buf].filetype
  types[ft] = (types[ft] or 0) + 1
end
io.stdout:write('neovim attach: file types ' .. vim.inspect(types, { newline = '', indent = '' }) .. '\n')
for i = 1, math.min(#missed, 20) do io.stdout:write('  not attached: ' .. missed[i] .. '\n') end

local listed = {}
for _, file in ipairs(code) do listed[file.path] = true end
local others = {}
for _, path in ipairs(vim.fn.globpath(dialects, '**', false, true)) do
  if vim.fn.isdirectory(path) == 0 and not listed[path:sub(#dialects + 2)] then table.insert(others, path) end
end
for i, wrong in ipairs((served(others))) do
  if wrong then fail('attached to ' .. others[i] .. ', which is not code') end
end
io.stdout:write(('neovim attach: none of the %d other files\n'):format(#others))

for _, client in pairs(vim.lsp.get_active_clients()) do client.stop() end
vim.wait(5000, function() return #vim.lsp.get_active_clients() == 0 end, 10)
if attached ~= total then fail(('%d of %d code files not attached'):format(total - attached, total)) end
io.stdout:write('neovim attach: all checks passed\n')
vim.cmd('qall!')
